/*
 * Runs SQL statements on one SQLite file and turns what SQLite answers into a Result. Ordinary
 * statements are compiled once, kept by their text and run again with new values; read-only ones
 * are compiled anew under an authorizer that refuses writes. A run binds the values, steps through
 * the rows and converts the cells by what their column was declared as. Errors from preparing,
 * binding and stepping go through last_error, which tells a busy database and trouble with the
 * file from other failures.
 */
#include "platform/sql/sqlite_connection.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <cerrno>
#include <optional>

#include "platform/sql/sqlite_decimal.h"
#include "platform/values/overloaded.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"

namespace compras::sql {
namespace {

constexpr int kBusyPatienceMs = 5000;
constexpr std::size_t kMostPrepared = 2000;

bool disk_full(int code, int system_error) {
  return code == SQLITE_FULL ||
         ((code & 0xff) == SQLITE_IOERR &&
          (system_error == ENOSPC || system_error == EFBIG || system_error == EDQUOT));
}

/// What the user can do about a failure of the file itself; nothing for any other failure.
std::optional<std::string> failure_of_file(sqlite3* handle, int code, int system_error) {
  // A database in memory or a temporary one has no file name, so its failures keep SQLite's own
  // message.
  const char* path = sqlite3_db_filename(handle, "main");
  if (path == nullptr || *path == '\0') return std::nullopt;
  const std::filesystem::path file(path);
  const std::string named =
      fmt::format("{} (en {})", file.filename().string(), file.parent_path().string());
  // Asked before the general cases below, because a full disk can also arrive as an SQLITE_IOERR,
  // told apart only by the system's error number.
  if (disk_full(code, system_error)) {
    return fmt::format(
        "No cabe nada más en {}: el disco está lleno. Libere espacio en él y "
        "repita la operación",
        named);
  }
  // A write cut short, as by a size limit, leaves no reason behind.
  if (code == SQLITE_IOERR_WRITE) {
    return fmt::format(
        "No se puede escribir en {}: el disco está lleno o no responde. Libere "
        "espacio en él y repita la operación",
        named);
  }
  switch (code & 0xff) {
    case SQLITE_IOERR:
      return fmt::format("No se puede leer o escribir {}. Compruebe el disco y repita la operación",
                         named);
    case SQLITE_READONLY:
      return fmt::format(
          "No se puede escribir en {}: es de solo lectura. Dé permiso de escritura "
          "sobre el fichero y su carpeta, y repita la operación",
          named);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return fmt::format(
          "{} está dañado. No siga trabajando en él: restaure la última copia de "
          "seguridad de la carpeta de datos",
          named);
    case SQLITE_CANTOPEN:
      return fmt::format(
          "No se puede abrir {}. Compruebe que la carpeta existe y que tiene permiso "
          "sobre ella",
          named);
    default:
      return std::nullopt;
  }
}

// The code is the one that the call answered: what the connection reports later may have been
// reset by the calls made since.
Result last_error(sqlite3* handle, int code) {
  const int system_error = sqlite3_system_errno(handle);
  // Extended codes keep the primary one in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  if ((code & 0xff) == SQLITE_BUSY) return {Result::Status::busy, sqlite3_errstr(code)};
  if (auto of_file = failure_of_file(handle, code, system_error)) {
    return {Result::Status::unusable, *std::move(of_file)};
  }
  return {Result::Status::failed, sqlite3_errmsg(handle)};
}

/// Allows what a plain query needs: no writing, no pragmas, no other files.
int authorise_reading(void*, int action, const char*, const char*, const char*, const char*) {
  // SQLite asks this for every action while it compiles, and one denial fails the whole statement.
  // WITH RECURSIVE asks for an action of its own, so it is refused too.
  const bool reads = action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_FUNCTION;
  return reads ? SQLITE_OK : SQLITE_DENY;
}

}  // namespace

/// A prepared statement, and how to read each column of its result.
class SqliteConnection::Statement {
 public:
  explicit Statement(sqlite3* database) : database_(database) {}
  ~Statement() { sqlite3_finalize(handle_); }

  Result prepare(std::string_view statement) {
    const std::string text = plain_statement(statement).text;
    const char* rest = nullptr;
    if (const int code = sqlite3_prepare_v2(database_, text.c_str(), -1, &handle_, &rest);
        code != SQLITE_OK) {
      return last_error(database_, code);
    }
    // SQLite compiles only the first statement and points `rest` into `text`, just past it. A null
    // handle without an error means that there was nothing to compile, as in a text of comments
    // alone.
    if (handle_ == nullptr || !is_blank(rest)) {
      return Result::failure("Se esperaba una sola sentencia");
    }
    return {};
  }

  Result run(const Values& values) {
    // Resetting a statement keeps its old bindings, so a shorter list would run with values left
    // from an earlier call. Equal counts ensure that every place is bound afresh.
    if (std::ssize(values) != sqlite3_bind_parameter_count(handle_)) {
      return Result::failure("El número de parámetros no corresponde a la sentencia");
    }
    // Runs on every way out, failures included: a kept statement must be reset before it can be
    // bound again, and until then it may hold its lock on the file.
    const ScopeGuard reset([this] { sqlite3_reset(handle_); });
    for (int k = 0; k < std::ssize(values); ++k) {
      if (const int code = bind(k + 1, values[k]); code != SQLITE_OK) {
        return last_error(database_, code);
      }
    }
    // The first step comes before the columns are counted, because it is here that SQLite
    // recompiles a statement whose tables have changed.
    int status = sqlite3_step(handle_);
    if (status != SQLITE_ROW && status != SQLITE_DONE) return last_error(database_, status);
    // A change of the tables can change what "*" stands for.
    if (std::ssize(kinds_) != sqlite3_column_count(handle_)) describe();
    Result result{.columns = names_};
    for (; status == SQLITE_ROW; status = sqlite3_step(handle_)) {
      Values& row = result.rows.emplace_back();
      row.reserve(kinds_.size());
      for (int k = 0; k < std::ssize(kinds_); ++k) row.push_back(cell(k));
    }
    if (status != SQLITE_DONE) return last_error(database_, status);
    if (kinds_.empty()) {
      // Both numbers belong to the connection, not to the statement, so they are read before
      // anything else runs on it.
      result.changed_rows = sqlite3_changes64(database_);
      result.inserted_id = sqlite3_last_insert_rowid(database_);
    }
    return result;
  }

 private:
  enum class Kind { plain, decimal, date, logical };

  void describe() {
    names_.clear();
    kinds_.clear();
    for (int k = 0; k < sqlite3_column_count(handle_); ++k) {
      names_.push_back(lower(sqlite3_column_name(handle_, k)));
      kinds_.push_back(kind_of(k));
    }
  }

  // An expression such as count(*) has no declared type and is plain. Decimals are known by their
  // column's collation, looked up by the column's original name, so that an alias does not hide
  // it. If the lookup finds nothing, the column is plain.
  Kind kind_of(int column) const {
    const char* type = sqlite3_column_decltype(handle_, column);
    if (type == nullptr) return Kind::plain;
    if (type == kDateType) return Kind::date;
    if (type == kLogicalType) return Kind::logical;
    const char* collation = nullptr;
    sqlite3_table_column_metadata(database_, nullptr, sqlite3_column_table_name(handle_, column),
                                  sqlite3_column_origin_name(handle_, column), nullptr, &collation,
                                  nullptr, nullptr, nullptr);
    return collation != nullptr && collation == kDecimalCollation ? Kind::decimal : Kind::plain;
  }

  // Places count from 1. SQLITE_STATIC lends SQLite the caller's own bytes, which outlive the run;
  // the texts made here from decimals and dates die with the call, so SQLite must copy them.
  int bind(int place, const Value& value) {
    const auto text = [&](const std::string& t, sqlite3_destructor_type lifetime) {
      return sqlite3_bind_text64(handle_, place, t.data(), t.size(), lifetime, SQLITE_UTF8);
    };
    return std::visit(Overloaded{
                          [&](Null) { return sqlite3_bind_null(handle_, place); },
                          [&](const std::string& t) { return text(t, SQLITE_STATIC); },
                          [&](Int whole) { return sqlite3_bind_int64(handle_, place, whole); },
                          [&](const Decimal& n) { return text(n.to_string(), SQLITE_TRANSIENT); },
                          [&](Date date) { return text(date.to_iso(), SQLITE_TRANSIENT); },
                          [&](bool logical) { return sqlite3_bind_int(handle_, place, logical); },
                          [&](const Blob& blob) {
                            return sqlite3_bind_blob64(handle_, place, blob.bytes.data(),
                                                       blob.bytes.size(), SQLITE_STATIC);
                          },
                      },
                      value);
  }

  /// A cell that is not what its column promises comes back as the text that it is.
  Value cell(int column) const {
    // Asked before the bytes are, since reading them may convert the cell and leave its type
    // undefined.
    const int type = sqlite3_column_type(handle_, column);
    if (type == SQLITE_NULL) return Null{};
    if (type == SQLITE_INTEGER) {
      const Int whole = sqlite3_column_int64(handle_, column);
      return kinds_[column] == Kind::logical ? Value(whole != 0) : Value(whole);
    }
    // For a floating-point cell this call makes SQLite write the number as text, so 2.5 is parsed
    // from "2.5". The length is asked afterwards, once any conversion is done.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_, column));
    const std::string_view text(bytes, sqlite3_column_bytes(handle_, column));
    if (type == SQLITE_BLOB) return Blob{std::string(text)};
    if (kinds_[column] == Kind::decimal || type == SQLITE_FLOAT) {
      if (const auto number = Decimal::parse(text)) return *number;
    } else if (kinds_[column] == Kind::date) {
      if (const auto date = Date::parse_iso(text)) return *date;
    }
    return std::string(text);
  }

  sqlite3* database_;
  sqlite3_stmt* handle_ = nullptr;
  std::vector<std::string> names_;
  std::vector<Kind> kinds_;
};

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // SQLite usually hands out a handle even when opening fails, and it must still be closed. The
  // null left in handle_ is how the other methods know that there is no database.
  if (sqlite3_open_v2(file.c_str(), &handle_, kFlags, nullptr) != SQLITE_OK) {
    sqlite3_close(std::exchange(handle_, nullptr));
    return;
  }
  sqlite3_busy_timeout(handle_, kBusyPatienceMs);
  sqlite3_extended_result_codes(handle_, 1);  // They tell a failed write from a failed read.
  // Otherwise a quoted name that is no column would silently be taken for a text.
  sqlite3_db_config(handle_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  add_decimal_arithmetic(handle_);
}

SqliteConnection::~SqliteConnection() {
  // SQLite refuses to close a connection that still has statements, and the members would be
  // destroyed only after this body.
  prepared_.clear();
  sqlite3_close(handle_);
}

Result SqliteConnection::execute(std::string_view statement, const Values& values, Access access) {
  if (handle_ == nullptr) return Result::failure("No se puede abrir el fichero");
  if (access == Access::read_only) return execute_read_only(statement, values);
  auto found = prepared_.find(statement);
  if (found == prepared_.end()) {
    auto fresh = std::make_unique<Statement>(handle_);
    if (Result prepared = fresh->prepare(statement); !prepared) return prepared;
    // At the limit all the kept statements go at once, and later calls compile theirs again. The
    // fresh one is not among them yet, so it survives.
    if (prepared_.size() >= kMostPrepared) prepared_.clear();
    found = prepared_.emplace(statement, std::move(fresh)).first;
  }
  return found->second->run(values);
}

Result SqliteConnection::execute_read_only(std::string_view statement, const Values& values) {
  sqlite3_set_authorizer(handle_, authorise_reading, nullptr);
  const ScopeGuard lift([this] { sqlite3_set_authorizer(handle_, nullptr, nullptr); });
  // Never taken from the kept statements, which were compiled without the authorizer. It stays set
  // during the run as well, since a step may compile the statement again.
  Statement query(handle_);
  Result prepared = query.prepare(statement);
  return prepared ? query.run(values) : prepared;
}

Result SqliteConnection::end_transaction(std::string_view statement) {
  // Autocommit is on when no transaction is open, as after SQLite has itself rolled one back on a
  // severe error. Ending it again would be an error, so nothing is sent and the answer is success.
  return handle_ == nullptr || sqlite3_get_autocommit(handle_) != 0 ? Result{} : run(statement);
}

}  // namespace compras::sql
