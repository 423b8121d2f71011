#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sql/connection.h"

namespace compras::test {

/// Records what is sent to a real connection, and makes chosen calls fail without reaching it.
/// `commit` and `rollback` count as the statements "COMMIT" and "ROLLBACK".
///
///   for (std::size_t step = 0;; ++step) {
///     wire.fail_at(step);
///     save();
///     if (!wire.has_failed()) break;
///   }
class FaultyConnection final : public sql::Connection {
 public:
  static constexpr std::string_view kError = "fallo provocado";

  struct Call {
    std::string statement;
    Values values;
  };

  explicit FaultyConnection(sql::Connection& real) : real_(real) {}

  /// Forgets the calls and the faults. Each `fail_` function does so first.
  void reset();

  /// The call that comes after `step` more.
  void fail_at(std::size_t step);

  /// Kills this process, as a machine that stops would, just before the call that comes after
  /// `step` more.
  void stop_at(std::size_t step);

  /// Every statement that holds this text; with "", every one.
  void fail_on(std::string text);

  /// Runs `act` once, just before the first statement that holds this text goes through: what
  /// another user does at that moment. It stays until it has run or `reset`.
  void before(std::string text, std::function<void()> act);

  bool has_failed() const { return has_failed_; }
  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> statements() const;

  sql::Dialect dialect() const override { return real_.dialect(); }
  sql::Result execute(std::string_view statement, const Values& values, Access access) override;
  /// Each query is a call of its own; a failure of any is the batch's.
  std::vector<sql::Result> run_together(const std::vector<Query>& queries) override;
  sql::Result commit() override;
  sql::Result rollback() override;

 private:
  bool lets_through(std::string_view statement, const Values& values = {});

  sql::Connection& real_;
  std::vector<Call> calls_;
  std::function<bool(std::string_view)> fails_;
  std::string before_text_;
  std::function<void()> before_;
  bool has_failed_ = false;
};

}  // namespace compras::test
