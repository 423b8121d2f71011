#include "platform/sql/odbc.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/sql/odbc_link.h"
#include "platform/sql/transact_sql.h"

namespace compras::sql {
namespace {

/// What every brand shares.
class OdbcConnection : public Connection {
 public:
  explicit OdbcConnection(std::unique_ptr<OdbcLink> link) : link_(std::move(link)) {}

  Dialect dialect() const final { return link_->dialect(); }

  Result execute(std::string_view statement, const Values& values, Access access) final {
    const PlainStatement plain = plain_statement(statement);
    if (plain.parameters.size() != values.size()) {
      return Result::failure("Los parámetros no corresponden a la sentencia");
    }
    if (access == Access::read_only && !only_reads(plain.text)) {
      return Result::failure("La sentencia no es una consulta");
    }
    return send(plain.text, values, access);
  }

 protected:
  virtual Result send(const std::string& statement, const Values& values, Access access) = 0;

  OdbcLink& link() { return *link_; }

 private:
  std::unique_ptr<OdbcLink> link_;
};

/// A server that takes the statements as they are, and counts its own levels.
class NativeConnection final : public OdbcConnection {
 public:
  using OdbcConnection::OdbcConnection;

  Result commit() override { return link().end_transaction(true); }
  Result rollback() override { return link().end_transaction(false); }

 private:
  // Its commits are always manual, so a statement by itself is committed here.
  Result send(const std::string& statement, const Values& values, Access access) override {
    Result result = link().run(statement, values);
    if (!result || access != Access::by_itself) return result;
    const Result committed = commit();
    return committed ? result : committed;
  }
};

/// A server with a single transaction, in which savepoints stand for the inner levels.
class TranslatingConnection final : public OdbcConnection {
 public:
  using OdbcConnection::OdbcConnection;

  Result commit() override { return close_level(true); }
  Result rollback() override { return close_level(false); }

  // Between transactions PostgreSQL takes several queries in one message, and answers each.
  std::vector<Result> run_together(const std::vector<Query>& queries) override {
    const auto is_query = [](const Query& query) { return verb_of(query.text) == Verb::select; };
    if (!postgres() || level_ > 0 || queries.size() < 2 ||
        !std::ranges::all_of(queries, is_query)) {
      return Connection::run_together(queries);
    }
    if (Result line = line_between_transactions(); !line) return {line};
    std::string joined;
    Values values;
    for (const Query& query : queries) {
      const PlainStatement plain = plain_statement(query.text);
      if (plain.parameters.size() != query.values.size()) {
        return {Result::failure("Los parámetros no corresponden a la sentencia")};
      }
      // On a line of its own, lest a comment at the end of one swallow the next.
      if (!joined.empty()) joined += "\n;\n";
      joined += translate(plain.text, dialect());
      values.insert(values.end(), query.values.begin(), query.values.end());
    }
    return link().run_each(joined, values);
  }

 private:
  bool postgres() const { return dialect() == Dialect::postgresql; }

  Result send(const std::string& statement, const Values& values, Access access) override {
    const Verb verb = verb_of(statement);
    if (verb == Verb::commit) return commit();
    if (verb == Verb::rollback) return rollback();
    if (verb == Verb::count_level) return {.columns = {"trancount"}, .rows = {{level_}}};

    if (level_ == 0) {
      if (Result line = line_between_transactions(); !line) return line;
    }
    if (verb == Verb::begin) return open_level();

    const std::string translated = translate(statement, dialect());
    if (access == Access::read_only) return read_only(translated, values);
    if (level_ == 0 && access == Access::by_itself) return link().run(translated, values);
    if (verb == Verb::process_id) return process_id(translated);
    if (level_ == 0 && verb == Verb::select) return link().run(translated, values);
    if (level_ == 0) {
      if (Result opened = open_level(); !opened) return opened;
    }
    if (verb == Verb::savepoint) return move_savepoint(translated);
    return postgres() ? run_guarded(translated, values, verb) : link().run(translated, values);
  }

  // Only between transactions: a new line would take the rest of one for the whole.
  Result line_between_transactions() {
    if (!link().lost()) return {};
    process_.reset();
    return link().open();
  }

  /// The server's number for this line, which it keeps while the line lasts.
  Result process_id(const std::string& statement) {
    if (!process_ || link().lost()) {
      Result asked = link().run(statement);
      if (!asked) return asked;
      process_ = std::move(asked);
    }
    return *process_;
  }

  /// PostgreSQL gives up the whole transaction at an error. A failed statement undoes only itself
  /// when we can go back to where it began. So a statement that writes sets, in its own round
  /// trip and only once it has worked, a savepoint for the next one; a query changes nothing. Until
  /// then, a failure goes back to where the level or the transaction began.
  Result run_guarded(const std::string& statement, const Values& values, Verb verb) {
    if (unmarked_) {
      if (Result set = move_savepoint("SAVEPOINT sentencia"); !set) return set;
      guarded_ = true;
    }
    if (verb == Verb::select) {
      Result result = link().run(statement, values);
      if (!result && !go_back()) link().close();
      return result;
    }
    const bool guarded = std::exchange(guarded_, false);
    Result result =
        link().run_then(statement, values,
                        guarded ? "RELEASE sentencia; SAVEPOINT sentencia" : "SAVEPOINT sentencia");
    guarded_ = result || guarded;
    unmarked_ = false;
    if (!result && !go_back()) link().close();
    return result;
  }

  Result go_back() {
    if (guarded_) return link().run("ROLLBACK TO sentencia");
    if (level_ > 1) return link().run(fmt::format("ROLLBACK TO SAVEPOINT nivel_{}", level_ - 1));
    return link().end_transaction(false);
  }

  /// When this fails nobody knows what the transaction holds, so it must never be committed.
  Result move_savepoint(const std::string& statement) {
    const bool guarded = std::exchange(guarded_, false);
    unmarked_ = true;  // Unless the caller knows better.
    Result moved = link().run(guarded ? "RELEASE sentencia; " + statement : statement);
    if (!moved) link().close();
    return moved;
  }

  /// A query may call a function that writes: only the server can rule that out.
  Result read_only(const std::string& statement, const Values& values) {
    if (!postgres()) return link().run(statement, values);
    if (Result opened = open_level(); !opened) return opened;
    Result result = link().run("SET TRANSACTION READ ONLY");
    if (result) result = link().run(statement, values);
    const Result closed = rollback();
    return result && !closed ? closed : result;
  }

  Result open_level() {
    Result opened = level_ == 0 ? link().hold_commits()
                                : move_savepoint(fmt::format("SAVEPOINT nivel_{}", level_));
    if (opened) ++level_;
    unmarked_ = false;
    return opened;
  }

  Result close_level(bool keep) {
    if (level_ == 0) return {};
    if (--level_ == 0) return end_transaction(keep);

    // Oracle has no RELEASE: it forgets a savepoint when its name is used again.
    const std::string release = postgres() ? fmt::format("RELEASE nivel_{}", level_) : "";
    if (keep) return release.empty() ? Result{} : move_savepoint(release);
    const std::string back = fmt::format("ROLLBACK TO SAVEPOINT nivel_{}", level_);
    return move_savepoint(release.empty() ? back : back + "; " + release);
  }

  // Between transactions a query commits itself, so that an idle user holds nothing on the server.
  Result end_transaction(bool keep) {
    guarded_ = unmarked_ = false;
    Result ended = link().end_transaction(keep);
    if (!ended || !link().release_commits()) link().close();
    return ended;
  }

  Int level_ = 0;
  std::optional<Result> process_;  ///< The server's number for this line, which it keeps.
  bool guarded_ = false;           ///< Whether the savepoint of `run_guarded` is the latest one.
  bool unmarked_ = false;          ///< Whether work stands between the latest savepoint and now.
};

}  // namespace

Connected connect_odbc(std::string connection_string) {
  auto link = std::make_unique<OdbcLink>(std::move(connection_string));
  if (Result opened = link->open(); !opened) return {.error = std::move(opened.error)};
  if (link->dialect() != Dialect::transact_sql) {
    return {std::make_unique<TranslatingConnection>(std::move(link))};
  }
  if (Result manual = link->hold_commits(); !manual) return {.error = std::move(manual.error)};
  return {std::make_unique<NativeConnection>(std::move(link))};
}

}  // namespace compras::sql
