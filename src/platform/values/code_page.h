#pragma once

// The one-byte character sets of the files that people exchange.

#include <string>
#include <string_view>

namespace compras {

enum class CodePage { cp1252, cp850 };

std::string to_utf8(std::string_view bytes, CodePage code_page);

/// One byte for each character; "?" stands for those that the code page lacks.
std::string from_utf8(std::string_view text, CodePage code_page);

/// The characters of a UTF-8 text that the code page lacks, each once, in their order.
std::string lacking(std::string_view text, CodePage code_page);

/// For a text file that does not say how it is written: UTF-8 when it is valid as such, else 1252.
std::string guess_utf8(std::string_view bytes);

}  // namespace compras
