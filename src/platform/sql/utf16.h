#pragma once

// ODBC drivers agree on the encoding of text only in their wide interface.

#include <string>
#include <string_view>

namespace compras::sql {

/// Bytes that are not UTF-8 become U+FFFD.
std::u16string to_utf16(std::string_view text);

std::string to_utf8(std::u16string_view text);

}  // namespace compras::sql
