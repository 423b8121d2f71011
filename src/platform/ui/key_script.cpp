/*
 * Reads the text of a key script into a flat list of steps, in script order. A line is split into
 * single characters, which become text steps, and commands in braces: "ab{Esc}" gives a, b and the
 * key Esc. A line break makes no step of its own. An `invalid_argument` raised while a line is
 * read is thrown again with the line's number.
 */
#include "platform/ui/key_script.h"

#include <fmt/core.h>

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "platform/ui/qt/keystroke.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

using Step = KeyScript::Step;

/// Points and offsets stay well inside what the player can add and multiply without overflow.
constexpr long kMostPixels = 100000;

/// Refuses a point " @x,y" that reads as numbers but lies beyond any screen.
void check_point(std::string_view argument) {
  const std::size_t mark = argument.rfind(" @");
  if (mark == argument.npos) return;
  const std::string_view xy = argument.substr(mark + 2);
  const std::size_t comma = xy.find(',');
  if (comma == xy.npos) return;
  for (const std::string_view part : {trim(xy.substr(0, comma)), trim(xy.substr(comma + 1))}) {
    long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Text that is not wholly a number passes unchecked. On overflow `from_chars` still moves
    // `end` past the digits, so such a figure goes on to the range test.
    if (end != part.data() + part.size()) return;
    // On overflow `value` stays 0, so the error has to be tested too. 100000 passes and 100001 is
    // refused.
    if (error == std::errc::result_out_of_range || std::labs(value) > kMostPixels) {
      throw std::invalid_argument(
          fmt::format("«{}» queda fuera de la pantalla (como mucho {} puntos)", xy, kMostPixels));
    }
  }
}

Step step_in_braces(std::string_view content, int line) {
  const std::string_view word = content.substr(0, content.find(' '));
  const std::string argument(trim(content.substr(word.size())));
  // A command that lacks its argument falls through to the end and is taken as the name of a key.
  if (upper(word) == "CLICK" && !argument.empty()) return {Step::Kind::click, argument, line};
  if (upper(word) == "RCLICK" && !argument.empty()) {
    check_point(argument);
    return {Step::Kind::right_click, argument, line};
  }
  if (upper(word) == "DRAG" && argument.find(" @") != argument.npos) {
    check_point(argument);
    return {Step::Kind::drag, argument, line};
  }
  if (upper(word) == "SHOT" && !argument.empty()) return {Step::Kind::shot, argument, line};
  if (upper(word) == "WAIT" && !argument.empty()) return {Step::Kind::wait, argument, line};
  if (upper(content) == "TIMEOUT") return {Step::Kind::timeout, std::string(content), line};
  // The result goes unused; an `invalid_argument` thrown here surfaces while the script is read,
  // not when the step is played.
  Keystroke::named(content);
  return {Step::Kind::key, std::string(content), line};
}

void add_line(std::vector<Step>& steps, std::string_view text, int line) {
  while (!text.empty()) {
    if (!text.starts_with('{')) {
      const std::string_view character = left(text, 1);
      steps.push_back({Step::Kind::text, std::string(character), line});
      // Removes as many bytes as the character took, which may be more than one.
      text.remove_prefix(character.size());
      continue;
    }
    const std::size_t end = text.find('}');
    if (end == text.npos) throw std::invalid_argument("falta la llave de cierre");
    steps.push_back(step_in_braces(text.substr(1, end - 1), line));
    text.remove_prefix(end + 1);
  }
}

}  // namespace

void KeyScript::add(std::string_view text) {
  for (const std::string_view line : lines_of(text)) {
    // Counts comment lines too and goes on across calls, so a message's number refers to all the
    // text added so far. Steps read before an error stay in the list.
    ++lines_;
    try {
      if (!line.starts_with('#')) add_line(steps_, line, lines_);
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument(fmt::format("Línea {} del guion: {}", lines_, error.what()));
    }
  }
}

void KeyScript::add(std::function<void()> inspection) {
  // Takes its place after the steps added so far, with the number of the last line read.
  steps_.push_back({Step::Kind::inspection, {}, lines_, std::move(inspection)});
}

}  // namespace compras::ui
