#pragma once

// Text is UTF-8. Widths and positions count characters, and trailing blanks never count.

#include <string>
#include <string_view>
#include <vector>

namespace compras {

/// The number of characters.
int text_width(std::string_view text);

/// The first `count` characters.
std::string_view left(std::string_view text, int count);

/// Up to `count` characters from the character `start`, counted from 0.
std::string_view slice(std::string_view text, int start, int count);

std::string_view trim_right(std::string_view text);
std::string_view trim(std::string_view text);

/// Whether it holds nothing but blanks, tabs and line breaks.
bool is_blank(std::string_view text);

/// Whether it is one or more digits and nothing else.
bool all_digits(std::string_view text);

/// Equal once trailing blanks are set aside.
bool same_text(std::string_view a, std::string_view b);

/// Exactly `width` characters: filled with blanks on the right, or cut.
std::string pad_right(std::string_view text, int width);

/// At least `width` characters: filled with blanks on the left.
std::string pad_left(std::string_view text, int width);

/// Both know the accented letters of Western Europe.
std::string upper(std::string_view text);
std::string lower(std::string_view text);

std::vector<std::string_view> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

/// The lines of a text, whether they end in CR, LF or both.
std::vector<std::string_view> lines_of(std::string_view text);

/// Its lines, the long ones broken between words so that none exceeds `width` characters.
std::vector<std::string> wrap(std::string_view text, int width);

}  // namespace compras
