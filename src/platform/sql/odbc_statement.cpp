#include "platform/sql/odbc_statement.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/sql/utf16.h"
#include "platform/values/overloaded.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"

namespace compras::sql {
namespace {

constexpr SQLULEN kTimeoutSeconds = 60;

/// Longer texts must be bound as "long" ones, which some servers cannot compare.
constexpr std::size_t kLongestShortText = 2000;

/// The day that stands for the empty date. It sorts first and, unlike NULL, equals itself.
std::string_view empty_date(Dialect dialect) {
  return dialect == Dialect::transact_sql ? "1900-01-01" : "0001-01-01";
}

Value read_whole(std::string_view text) {
  Int whole = 0;
  std::from_chars(text.begin(), text.end(), whole);
  return whole;
}

Value read_number(std::string text) {
  if (const auto number = Decimal::parse(text)) return *number;
  return text;
}

Value read_date(std::string_view text, Dialect dialect) {
  const std::string_view day = text.substr(0, 10);
  return day == empty_date(dialect) ? Date() : Date::parse_iso(day).value_or(Date());
}

}  // namespace

/// A value as the driver reads it while the statement runs.
struct OdbcStatement::Parameter {
  SQLSMALLINT c_type = SQL_C_CHAR;
  SQLSMALLINT sql_type = SQL_VARCHAR;
  std::string bytes;
  std::u16string wide;
  SQLSMALLINT decimals = 0;
  SQLLEN length = 0;
};

OdbcStatement::OdbcStatement(SQLHANDLE connection, Dialect dialect, std::string_view text)
    : handle_(SQL_HANDLE_STMT, connection), dialect_(dialect), text_(to_utf16(text)) {
  // PostgreSQL's has its time limit from the connection: set on each statement, its driver would
  // send it again before and after each of its own queries of the catalog.
  if (dialect != Dialect::postgresql) {
    SQLSetStmtAttrW(handle_, SQL_ATTR_QUERY_TIMEOUT, odbc_number(kTimeoutSeconds), 0);
  }
}

Result OdbcStatement::run(const Values& values) {
  const ScopeGuard close([&] { SQLFreeStmt(handle_, SQL_CLOSE); });
  Result result;
  if (!execute(values) || !fetch_rows(result)) return handle_.diagnosis().result();
  return result;
}

std::vector<Result> OdbcStatement::run_each(const Values& values) {
  const ScopeGuard close([&] {
    SQLFreeStmt(handle_, SQL_CLOSE);
    names_.clear();
    types_.clear();
  });
  std::vector<Result> results;
  if (!execute(values)) return {handle_.diagnosis().result()};
  for (SQLRETURN next = SQL_SUCCESS; next != SQL_NO_DATA; next = SQLMoreResults(handle_)) {
    // Each result has columns of its own.
    names_.clear();
    types_.clear();
    if (!SQL_SUCCEEDED(next) || !fetch_rows(results.emplace_back())) {
      return {handle_.diagnosis().result()};
    }
  }
  return results;
}

OdbcStatement::Parameter OdbcStatement::parameter(const Value& value) const {
  const auto text = [&](const std::string& value) -> Parameter {
    std::u16string wide = to_utf16(trim_right(value));
    // Oracle takes an empty text for NULL, which would match no key.
    if (wide.empty() && dialect_ == Dialect::oracle) wide = u" ";
    const SQLSMALLINT type = wide.size() > kLongestShortText ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    return {.c_type = SQL_C_WCHAR, .sql_type = type, .wide = std::move(wide)};
  };
  const auto number = [](const Decimal& value) -> Parameter {
    std::string digits = value.to_string();
    const std::size_t point = digits.find('.');
    const SQLSMALLINT decimals = point == digits.npos ? 0 : digits.size() - point - 1;
    return {.sql_type = SQL_DECIMAL, .bytes = std::move(digits), .decimals = decimals};
  };
  const auto date = [&](Date value) -> Parameter {
    return {.sql_type = SQL_TYPE_DATE,
            .bytes = value.empty() ? std::string(empty_date(dialect_)) : value.to_iso()};
  };
  const auto blob = [&](const Blob& value) -> Parameter {
    // PostgreSQL's driver asks the server whether a long one is meant for a large object, in a
    // round trip of its own the first time that each statement is run; bytea is all there is.
    const SQLSMALLINT type = dialect_ == Dialect::postgresql ? SQL_VARBINARY : SQL_LONGVARBINARY;
    return {SQL_C_BINARY, type, value.bytes};
  };
  return std::visit(Overloaded{text, number, date, blob, [&](Int whole) { return number(whole); },
                               [&](bool logical) { return number(logical ? 1 : 0); },
                               [](Null) { return Parameter{.length = SQL_NULL_DATA}; }},
                    value);
}

bool OdbcStatement::execute(const Values& values) {
  if (!prepared_) {
    prepared_ = SQL_SUCCEEDED(SQLPrepareW(handle_, odbc_text(text_.data()), text_.size()));
    if (!prepared_) return false;
  }

  std::vector<Parameter> parameters;
  parameters.reserve(values.size());
  for (const Value& value : values) {
    Parameter& p = parameters.emplace_back(parameter(value));
    const bool wide = p.c_type == SQL_C_WCHAR;
    void* const data = wide ? static_cast<void*>(p.wide.data()) : p.bytes.data();
    const std::size_t size = wide ? p.wide.size() : p.bytes.size();
    const SQLLEN bytes = wide ? size * sizeof(char16_t) : size;
    if (p.length != SQL_NULL_DATA) p.length = bytes;
    if (!SQL_SUCCEEDED(SQLBindParameter(handle_, parameters.size(), SQL_PARAM_INPUT, p.c_type,
                                        p.sql_type, std::max<SQLULEN>(size, 1), p.decimals, data,
                                        bytes, &p.length))) {
      return false;
    }
  }
  const SQLRETURN status = SQLExecute(handle_);
  return SQL_SUCCEEDED(status) || status == SQL_NO_DATA;
}

bool OdbcStatement::describe_columns() {
  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(handle_, &count))) return false;
  for (SQLSMALLINT column = names_.size() + 1; column <= count; ++column) {
    std::array<char16_t, 130> name{};
    // The verbose type, not the concise one, which makes PostgreSQL's driver ask the catalog about
    // the column's table: a round trip for each table that a connection reads.
    SQLLEN type = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(handle_, column, SQL_DESC_NAME, name.data(),
                                        (name.size() - 1) * sizeof(char16_t), nullptr, nullptr)) ||
        !SQL_SUCCEEDED(
            SQLColAttributeW(handle_, column, SQL_DESC_TYPE, nullptr, 0, nullptr, &type))) {
      return false;
    }
    names_.push_back(lower(to_utf8(name.data())));
    types_.push_back(static_cast<SQLSMALLINT>(type));
  }
  return true;
}

bool OdbcStatement::fetch_rows(Result& result) {
  SQLLEN changed = 0;
  SQLRowCount(handle_, &changed);
  if (!describe_columns()) return false;
  if (names_.empty()) {
    result.changed_rows = std::max<SQLLEN>(changed, 0);
    return true;
  }

  result.columns = names_;
  for (SQLRETURN status; (status = SQLFetch(handle_)) != SQL_NO_DATA;) {
    if (!SQL_SUCCEEDED(status)) return false;
    Values& row = result.rows.emplace_back(names_.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (!read_cell(k + 1, row[k])) return false;
    }
  }
  return true;
}

bool OdbcStatement::read_cell(SQLUSMALLINT column, Value& cell) {
  const auto read = [&](SQLSMALLINT c_type, auto convert) {
    std::optional<std::string> data;
    if (!read_data(column, c_type, data)) return false;
    if (data) cell = convert(std::move(*data));
    return true;
  };
  switch (types_[column - 1]) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return read(SQL_C_CHAR, read_whole);
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return read(SQL_C_CHAR, read_number);
    case SQL_DATETIME:  // A date or a timestamp, which are read alike.
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
      return read(SQL_C_CHAR, [&](std::string text) { return read_date(text, dialect_); });
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return read(SQL_C_BINARY, [](std::string bytes) { return Blob{std::move(bytes)}; });
    default:
      std::optional<std::u16string> wide;
      if (!read_data(column, SQL_C_WCHAR, wide)) return false;
      if (wide) cell = std::string(trim_right(to_utf8(*wide)));
      return true;
  }
}

/// Reads a cell of any length, piece by piece; NULL leaves `data` without a value.
template <typename Text>
bool OdbcStatement::read_data(SQLUSMALLINT column, SQLSMALLINT c_type, std::optional<Text>& data) {
  using Unit = typename Text::value_type;
  std::array<Unit, 8192> piece;
  const std::size_t room = piece.size() - (c_type == SQL_C_BINARY ? 0 : 1);
  while (true) {
    SQLLEN left = 0;
    const SQLRETURN status = SQLGetData(handle_, column, c_type, piece.data(), sizeof piece, &left);
    if (!SQL_SUCCEEDED(status)) return status == SQL_NO_DATA;
    if (left == SQL_NULL_DATA) return true;

    const std::size_t units = left == SQL_NO_TOTAL ? room + 1 : left / sizeof(Unit);
    if (!data) data.emplace();
    data->append(piece.data(), std::min(units, room));
    if (units <= room) return true;
  }
}

}  // namespace compras::sql
