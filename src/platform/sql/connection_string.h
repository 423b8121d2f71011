#pragma once

// The settings of an ODBC connection string, as drivers read them.

#include <string>
#include <string_view>
#include <vector>

namespace compras::sql {

struct OdbcSetting {
  std::string key;      ///< In lower case, without blanks around it.
  std::string value;    ///< Without its braces, a doubled closing brace written once.
  std::string written;  ///< The value as the connection string has it, braces and all.
};

/// In their order. A value in braces may hold semicolons and blanks of its own, and a closing
/// brace written twice; any other ends at the next semicolon, without the blanks around it.
std::vector<OdbcSetting> odbc_settings(std::string_view connection_string);

/// The value of the last setting of that key (in lower case); empty when there is none.
std::string odbc_setting(std::string_view connection_string, std::string_view key);

}  // namespace compras::sql
