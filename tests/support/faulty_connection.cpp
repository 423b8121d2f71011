/*
 * Every call, `commit` and `rollback` included, goes through `lets_through`, which runs the
 * waiting act, asks the predicate `fails_` and only then records the call. If the predicate says
 * so, the caller gets a made-up error and the real connection sees nothing. The functions that arm
 * a fault reset first, so `before` has to be called after them.
 */
#include "support/faulty_connection.h"

#include <unistd.h>

#include <csignal>
#include <utility>

namespace compras::test {
namespace {

sql::Result fault() { return sql::Result::failure(std::string(FaultyConnection::kError)); }

}  // namespace

void FaultyConnection::reset() {
  calls_.clear();
  fails_ = nullptr;
  has_failed_ = false;
  before_ = nullptr;
}

void FaultyConnection::before(std::string text, std::function<void()> act) {
  before_text_ = std::move(text);
  before_ = std::move(act);
}

void FaultyConnection::fail_at(std::size_t step) {
  reset();
  // The call is not recorded yet when this is asked, so the size is the number of calls before it:
  // step 0 fails the first.
  fails_ = [this, step](std::string_view) { return calls_.size() == step; };
}

void FaultyConnection::stop_at(std::size_t step) {
  reset();
  fails_ = [this, step](std::string_view) {
    if (calls_.size() == step) kill(getpid(), SIGKILL);
    return false;
  };
}

void FaultyConnection::fail_on(std::string text) {
  reset();
  fails_ = [text](std::string_view statement) { return statement.find(text) != statement.npos; };
}

std::vector<std::string> FaultyConnection::statements() const {
  std::vector<std::string> texts;
  for (const Call& call : calls_) texts.push_back(call.statement);
  return texts;
}

sql::Result FaultyConnection::execute(std::string_view statement, const Values& values,
                                      Access access) {
  return lets_through(statement, values) ? real_.execute(statement, values, access) : fault();
}

std::vector<sql::Result> FaultyConnection::run_together(const std::vector<Query>& queries) {
  for (const Query& query : queries) {
    // The queries up to the failing one are recorded, but none of the batch reaches the real
    // connection.
    if (!lets_through(query.text, query.values)) return {fault()};
  }
  return real_.run_together(queries);
}

sql::Result FaultyConnection::commit() { return lets_through("COMMIT") ? real_.commit() : fault(); }

sql::Result FaultyConnection::rollback() {
  return lets_through("ROLLBACK") ? real_.rollback() : fault();
}

bool FaultyConnection::lets_through(std::string_view statement, const Values& values) {
  // Emptied before it runs, so that statements which the act itself sends through here do not
  // start it again.
  if (before_ && statement.find(before_text_) != statement.npos) std::exchange(before_, nullptr)();
  const bool fails = fails_ && fails_(statement);
  calls_.push_back({std::string(statement), values});
  has_failed_ = has_failed_ || fails;
  return !fails;
}

}  // namespace compras::test
