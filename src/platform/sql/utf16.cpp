#include "platform/sql/utf16.h"

#include <bit>

namespace compras::sql {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;

/// Takes the first character off the text.
char32_t take_character(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;

  char32_t character = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return character > 0x10FFFF ? kReplacement : character;
}

void append_utf8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
    return;
  }
  const int trailing = character < 0x800 ? 1 : character < kFirstPaired ? 2 : 3;
  text += static_cast<char>(0xFF80 >> trailing | character >> 6 * trailing);
  for (int k = trailing - 1; k >= 0; --k) {
    text += static_cast<char>(0x80 | (character >> 6 * k & 0x3F));
  }
}

}  // namespace

std::u16string to_utf16(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  while (!text.empty()) {
    const char32_t character = take_character(text);
    if (character < kFirstPaired) {
      wide += static_cast<char16_t>(character);
    } else {
      wide += static_cast<char16_t>(kHighSurrogate | (character - kFirstPaired) >> 10);
      wide += static_cast<char16_t>(kLowSurrogate | (character & 0x3FF));
    }
  }
  return wide;
}

std::string to_utf8(std::u16string_view wide) {
  std::string text;
  text.reserve(wide.size());
  for (std::size_t k = 0; k < wide.size(); ++k) {
    char32_t character = wide[k];
    if ((character & 0xFC00) == kHighSurrogate && k + 1 < wide.size()) {
      character = kFirstPaired + ((character & 0x3FF) << 10 | (wide[++k] & 0x3FF));
    }
    append_utf8(text, character);
  }
  return text;
}

}  // namespace compras::sql
