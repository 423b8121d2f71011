/*
 * Converts between UTF-8 and two one-byte character sets. Bytes below 128 are the same in all of
 * them; the rest go through a table of 128 characters, by index towards UTF-8 and by search on the
 * way back. `take_character` does the reading of UTF-8 for every function here that needs it, and
 * marks what it can't read with `kInvalid`.
 */
#include "platform/values/code_page.h"

#include <algorithm>
#include <bit>

namespace compras {
namespace {

constexpr unsigned kAscii = 128;

// The characters of the bytes from 128 on.
constexpr std::u16string_view kUpperHalf1252 =
    u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ"
    u"\xA0¡¢£¤¥¦§¨©ª«¬\xAD®¯°±²³´µ¶·¸¹º»¼½¾¿"
    u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
    u"àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ";
constexpr std::u16string_view kUpperHalf850 =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒ"
    u"áíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
    u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´\xAD±‗¾¶§÷¸°¨·¹³²■\xA0";
// Every character takes one UTF-16 unit, so a byte less 128 is its index. A character lost or
// added in a table would shift all that follow.
static_assert(kUpperHalf1252.size() == kAscii && kUpperHalf850.size() == kAscii);

std::u16string_view upper_half(CodePage code_page) {
  return code_page == CodePage::cp850 ? kUpperHalf850 : kUpperHalf1252;
}

bool is_ascii(char byte) { return static_cast<unsigned char>(byte) < kAscii; }

// Expects a character from 0x80 on, as the tables hold. "é" (0xE9) gives C3 A9, and "€" (0x20AC)
// gives E2 82 AC.
void append_utf8(std::string& text, char16_t character) {
  if (character < 0x800) {
    text += static_cast<char>(0xC0 | character >> 6);
  } else {
    text += static_cast<char>(0xE0 | character >> 12);
    text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
  }
  text += static_cast<char>(0x80 | (character & 0x3F));
}

// Equal to no character in the tables, so a search for it fails like that for any unknown one.
constexpr char32_t kInvalid = 0xFFFFFFFF;

/// Takes the first character off a UTF-8 text, or one byte when it begins with none.
char32_t take_character(std::string_view& text) {
  // The text must not be empty.
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < kAscii) return lead;
  // The leading one bits of the first byte tell the length: none is ASCII, one is a stray
  // continuation byte, and two to four begin a character of that many bytes.
  const int length = std::countl_one(lead);
  if (length < 2 || length > 4) return kInvalid;
  char32_t character = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kInvalid;
    character = character << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  // Refuses ASCII written in two or more bytes, such as C0 AF for "/".
  return character < kAscii ? kInvalid : character;
}

}  // namespace

std::string to_utf8(std::string_view bytes, CodePage code_page) {
  if (std::ranges::all_of(bytes, is_ascii)) return std::string(bytes);
  std::string text;
  for (const char byte : bytes) {
    if (is_ascii(byte)) {
      text += byte;
    } else {
      append_utf8(text, upper_half(code_page)[static_cast<unsigned char>(byte) - kAscii]);
    }
  }
  return text;
}

std::string from_utf8(std::string_view text, CodePage code_page) {
  const std::u16string_view known = upper_half(code_page);
  std::string bytes;
  while (!text.empty()) {
    const char32_t character = take_character(text);
    if (character < kAscii) {
      bytes += static_cast<char>(character);
      continue;
    }
    const auto found = std::ranges::find(known, character);
    // The place in the table gives the byte back: in 850 "é" is at 2, hence byte 130.
    bytes += found == known.end() ? '?' : static_cast<char>(kAscii + (found - known.begin()));
  }
  return bytes;
}

std::string lacking(std::string_view text, CodePage code_page) {
  const std::u16string_view known = upper_half(code_page);
  std::string missing;
  for (std::string_view rest = text; !rest.empty();) {
    const std::string_view before = rest;
    const char32_t character = take_character(rest);
    const std::string_view bytes = before.substr(0, before.size() - rest.size());
    if (character < kAscii || std::ranges::find(known, character) != known.end()) continue;
    // Whole characters are compared, and what is not valid UTF-8 counts as lacking too.
    if (missing.find(bytes) == std::string::npos) missing += bytes;
  }
  return missing;
}

std::string guess_utf8(std::string_view bytes) {
  for (std::string_view rest = bytes; !rest.empty();) {
    // One bad sequence decides for the whole text. In 1252 the "ñ" of "año" is F1, which announces
    // four bytes, but "o" can't continue it.
    if (take_character(rest) == kInvalid) return to_utf8(bytes, CodePage::cp1252);
  }
  return std::string(bytes);
}

}  // namespace compras
