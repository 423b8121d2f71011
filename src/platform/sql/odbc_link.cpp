#include "platform/sql/odbc_link.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "platform/sql/connection_string.h"
#include "platform/sql/utf16.h"
#include "platform/values/text.h"

namespace compras::sql {
namespace {

constexpr SQLULEN kLoginTimeoutSeconds = 10;
constexpr SQLULEN kAnswerTimeoutSeconds = 90;
constexpr std::size_t kMostPreparedStatements = 512;

// What we rely on in PostgreSQL's driver, whatever the installation has configured. Above all
// "7.4-0", no rollbacks of its own: "7.4-1" silently drops the work before a failed statement, and
// "7.4-2" costs a round trip for a savepoint before each statement, and loses the whole
// transaction once one of ours has been rolled back past its own. The driver writes the values
// into each statement, which then crosses as one message: prepared on the server instead, each
// statement's first use would cost two round trips more.
constexpr std::string_view kPostgresSettings =
    ";Protocol=7.4-0;UseServerSidePrepare=0;UseDeclareFetch=0;BoolsAsChar=0;"
    "ByteaAsLongVarBinary=1;LFConversion=0;CommLog=0;Debug=0";

// Gives up on a host that has gone silent. An installation's own "pqopt" comes later, and wins.
constexpr std::string_view kPostgresDefaults =
    "KeepaliveTime=10;KeepaliveInterval=3;pqopt={tcp_user_timeout=30000 options='"
    "-c lock_timeout=20s -c statement_timeout=60s "
    "-c default_transaction_isolation=read\\\\ committed'};";

// The same settings for a connection whose own "pqopt" took the place of ours.
constexpr std::string_view kSessionSettings =
    "SET lock_timeout = '20s'; SET statement_timeout = '60s';"
    " SET default_transaction_isolation = 'read committed'";

/// What a connection string names PostgreSQL's driver by is taken at its word, so that the first
/// connection already carries that driver's settings; any other waits for the server to say.
Dialect named_dialect(std::string_view connection_string) {
  const std::string driver = lower(odbc_setting(connection_string, "driver"));
  return driver.find("postgres") != driver.npos || driver.find("psqlodbc") != driver.npos
             ? Dialect::postgresql
             : Dialect::transact_sql;
}

std::string information(SQLHANDLE connection, SQLUSMALLINT subject) {
  std::array<char16_t, 128> text{};
  SQLGetInfoW(connection, subject, text.data(), sizeof text - sizeof(char16_t), nullptr);
  return lower(to_utf8(text.data()));
}

Dialect dialect_of(std::string_view dbms) {
  if (dbms.starts_with("postgresql")) return Dialect::postgresql;
  return dbms.starts_with("oracle") ? Dialect::oracle : Dialect::transact_sql;
}

Result no_answer() { return Result::failure("El servidor SQL no responde"); }

/// Drivers quote the pieces of a connection string that they dislike, as written or as read.
std::string without_passwords(std::string message, std::string_view connection_string) {
  for (const OdbcSetting& setting : odbc_settings(connection_string)) {
    if (setting.key != "pwd" && setting.key != "password") continue;
    for (const std::string& secret : {setting.written, setting.value}) {
      if (!secret.empty()) message = replace_all(message, secret, "***");
    }
  }
  return message;
}

}  // namespace

OdbcLink::OdbcLink(std::string connection_string)
    : connection_string_(std::move(connection_string)),
      dialect_(named_dialect(connection_string_)) {}

Result OdbcLink::open() {
  if (Result connected = connect(); !connected) return connected;

  // Only a first connection tells which driver this is, and so which settings it understands.
  const Dialect found = dialect_of(information(*connection_, SQL_DBMS_NAME));
  const Dialect assumed = std::exchange(dialect_, found);
  if (found != Dialect::postgresql) return {};
  if (assumed != found) return open();

  if (information(*connection_, SQL_DRIVER_NAME).starts_with("psqlodbca")) {
    close();
    return Result::failure("Use el controlador ODBC \"PostgreSQL Unicode\" en lugar del ANSI");
  }
  // Sent as the connection opens, unless an installation's own "pqopt" took the place of ours.
  if (odbc_setting(connection_string_, "pqopt").empty()) return {};
  return run(std::string(kSessionSettings));
}

void OdbcLink::close() {
  // Hanging up frees the statements with the connection, and the server forgets what they had
  // prepared: freed one by one, each would cost a round trip of its own.
  if (connection_) {
    SQLEndTran(SQL_HANDLE_DBC, *connection_, SQL_ROLLBACK);
    SQLDisconnect(*connection_);
    for (auto& [text, prepared] : statements_) prepared.statement.forget();
  }
  statements_.clear();
  recent_.clear();
  connection_.reset();
}

Result OdbcLink::connect() {
  close();
  const OdbcHandle& connection = connection_.emplace(SQL_HANDLE_DBC, environment_);
  SQLSetConnectAttrW(connection, SQL_ATTR_LOGIN_TIMEOUT, odbc_number(kLoginTimeoutSeconds), 0);

  std::string settings = connection_string_;
  if (dialect_ == Dialect::postgresql) {
    settings.erase(settings.find_last_not_of("; ") + 1);
    settings.insert(0, kPostgresDefaults).append(kPostgresSettings);
  }
  std::u16string wide = to_utf16(settings);
  if (SQL_SUCCEEDED(SQLDriverConnectW(connection, nullptr, odbc_text(wide.data()), SQL_NTS, nullptr,
                                      0, nullptr, SQL_DRIVER_NOPROMPT))) {
    SQLSetConnectAttrW(connection, SQL_ATTR_CONNECTION_TIMEOUT, odbc_number(kAnswerTimeoutSeconds),
                       0);
    return {};
  }
  const std::string message = connection.diagnosis().message;
  close();
  return Result::failure(without_passwords(message, connection_string_));
}

bool OdbcLink::lost() const {
  if (!connection_) return true;
  SQLUINTEGER dead = SQL_CD_FALSE;
  SQLGetConnectAttrW(*connection_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
  return dead == SQL_CD_TRUE;
}

Result OdbcLink::run_then(const std::string& statement, const Values& values,
                          std::string_view then) {
  // On a line of its own, lest a comment at the end of the statement swallow the rest.
  return run(fmt::format("{}\n; {}", statement, then), values);
}

Result OdbcLink::run(const std::string& statement, const Values& values) {
  if (lost()) return no_answer();
  Result result = prepared(statement).run(values);
  if (result) forget_the_oldest();
  return result;
}

std::vector<Result> OdbcLink::run_each(const std::string& statements, const Values& values) {
  if (lost()) return {no_answer()};
  std::vector<Result> results = prepared(statements).run_each(values);
  if (results.size() != 1 || results.front()) forget_the_oldest();
  return results;
}

OdbcStatement& OdbcLink::prepared(const std::string& statement) {
  const auto [prepared, fresh] =
      statements_.try_emplace(statement, *connection_, dialect_, statement);
  if (fresh) {
    prepared->second.place = recent_.insert(recent_.begin(), statement);
  } else {
    recent_.splice(recent_.begin(), recent_, prepared->second.place);
  }
  return prepared->second.statement;
}

// Never after a failure: PostgreSQL's driver would put off dropping the plan, and then take it
// for that of a newer statement.
void OdbcLink::forget_the_oldest() {
  if (statements_.size() > kMostPreparedStatements) {
    statements_.erase(recent_.back());
    recent_.pop_back();
  }
}

Result OdbcLink::hold_commits() {
  if (lost()) return no_answer();
  return outcome(
      SQLSetConnectAttrW(*connection_, SQL_ATTR_AUTOCOMMIT, odbc_number(SQL_AUTOCOMMIT_OFF), 0));
}

Result OdbcLink::end_transaction(bool keep) {
  if (lost()) return no_answer();
  return outcome(SQLEndTran(SQL_HANDLE_DBC, *connection_, keep ? SQL_COMMIT : SQL_ROLLBACK));
}

Result OdbcLink::release_commits() {
  if (lost()) return no_answer();
  return outcome(
      SQLSetConnectAttrW(*connection_, SQL_ATTR_AUTOCOMMIT, odbc_number(SQL_AUTOCOMMIT_ON), 0));
}

Result OdbcLink::outcome(SQLRETURN status) const {
  return SQL_SUCCEEDED(status) ? Result{} : connection_->diagnosis().result();
}

}  // namespace compras::sql
