#pragma once

#include <string>
#include <vector>

#include "platform/sql/odbc_handle.h"

namespace compras::sql {

/// A statement in the server's own words, prepared at its first run. Numbers travel as text in both
/// directions, so no driver gets the chance to make a double of them.
class OdbcStatement {
 public:
  OdbcStatement(SQLHANDLE connection, Dialect dialect, std::string_view text);

  Result run(const Values& values);

  /// For a text of several statements: the result of each, or a single failure.
  std::vector<Result> run_each(const Values& values);

  /// After its connection has been hung up, which freed it along with it.
  void forget() { handle_.forget(); }

 private:
  struct Parameter;

  Parameter parameter(const Value& value) const;
  bool execute(const Values& values);
  bool describe_columns();
  bool fetch_rows(Result& result);
  bool read_cell(SQLUSMALLINT column, Value& cell);
  template <typename Text>
  bool read_data(SQLUSMALLINT column, SQLSMALLINT c_type, std::optional<Text>& data);

  OdbcHandle handle_;
  Dialect dialect_;
  std::u16string text_;
  bool prepared_ = false;
  std::vector<std::string> names_;
  std::vector<SQLSMALLINT> types_;
};

}  // namespace compras::sql
