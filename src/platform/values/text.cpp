/*
 * Measures, cuts, pads, splits and recases UTF-8 text, telling characters apart by the bytes that
 * begin them. `left` is the basis of `slice`, `pad_right` and `wrap`, so that they cut between
 * characters. The views returned point into the text that was given, which must outlive them.
 */
#include "platform/values/text.h"

#include <algorithm>

namespace compras {
namespace {

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// Moves the letters that begin at `ascii`, and those of Latin-1 that begin at the UTF-8 trail
/// byte `latin`, into the other case: in both ranges the cases are one bit apart.
std::string change_case(std::string_view text, unsigned char ascii, unsigned char latin) {
  constexpr unsigned char kLatinLead = 0xC3;
  constexpr int kOperatorSign = 0x17;  // × and ÷ stand among the letters.
  std::string result(text);
  unsigned char previous = 0;
  for (char& c : result) {
    const auto byte = static_cast<unsigned char>(c);
    // Upper case turns é, C3 A9, into É, C3 89. The span is 31 and not 32 because the last place
    // holds ß or ÿ, which are not each other's other case.
    const bool letter = previous == kLatinLead
                            ? byte >= latin && byte < latin + 31 && byte != latin + kOperatorSign
                            : byte >= ascii && byte < ascii + 26;
    if (letter) c = static_cast<char>(byte ^ 0x20);
    previous = byte;
  }
  return result;
}

}  // namespace

int text_width(std::string_view text) {
  return static_cast<int>(text.size() - std::ranges::count_if(text, continues_character));
}

std::string_view left(std::string_view text, int count) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    // The first character beyond those wanted ends the cut: `left("añb", 2)` stops at byte 3, as ñ
    // takes two. A count of 0 or less gives an empty view.
    if (!continues_character(text[at]) && count-- <= 0) return text.substr(0, at);
  }
  return text;
}

std::string_view slice(std::string_view text, int start, int count) {
  return left(text.substr(left(text, start).size()), count);
}

std::string_view trim_right(std::string_view text) {
  // When there are only blanks, `npos + 1` wraps to 0 and the view is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view trim(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return trim_right(text);
}

bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == text.npos; }

bool all_digits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool same_text(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

std::string pad_right(std::string_view text, int width) {
  std::string result(left(text, width));
  return result.append(std::max(0, width - text_width(result)), ' ');
}

std::string pad_left(std::string_view text, int width) {
  return std::string(std::max(0, width - text_width(text)), ' ').append(text);
}

std::string upper(std::string_view text) { return change_case(text, 'a', 0xA0); }
std::string lower(std::string_view text) { return change_case(text, 'A', 0x80); }

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // "a,,b" gives three parts, the middle one empty, and an empty text gives one empty part.
  for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  parts.push_back(text);
  return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string result;
  for (const std::string& part : parts) {
    // The first part is told by its address, since a later one may have the same content.
    if (&part != parts.data()) result += separator;
    result += part;
  }
  return result;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 for ever. What has been put in is not searched again, so `to`
  // may contain `from`.
  for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    // CR LF counts as one break. A break at the very end adds no empty line, but two in a row
    // leave one between them.
    text.remove_prefix(std::min(text.size(), end + (text.substr(end, 2) == "\r\n" ? 2 : 1)));
  }
  return lines;
}

std::vector<std::string> wrap(std::string_view text, int width) {
  width = std::max(width, 1);
  std::vector<std::string> result;
  for (std::string_view line : lines_of(text)) {
    line = trim_right(line);
    while (text_width(line) > width) {
      // Looks one character past the width, so that a word ending exactly there stays whole: "abc
      // def" at width 3 breaks at the blank in place 3. A word longer than the width is cut at the
      // width.
      const std::size_t blank = left(line, width + 1).rfind(' ');
      const std::size_t end = blank == line.npos || blank == 0 ? left(line, width).size() : blank;
      result.emplace_back(trim_right(line.substr(0, end)));
      line = trim(line.substr(end));
    }
    result.emplace_back(line);
  }
  return result;
}

}  // namespace compras
