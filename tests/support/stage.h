#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/desktop.h"

namespace compras::test {

using Messages = std::vector<std::string>;

/// An off-screen desktop that a test types into (the scripts are those of
/// platform/ui/key_script.h).
///
///   Stage stage;
///   s.desktop = &stage.desktop;
///   const Messages said = stage.play(
///       {"P1{TAB}", [&] { EXPECT_EQ(stage.shown("cnombre"), "ACME"); }, "{ESC}"},
///       [&] { entradas(s); });
///
/// The test fails when the script and the program do not end together, and when an exception
/// reaches the error handler, unless it has set a handler of its own.
class Stage {
 public:
  Stage();

  using Step = std::variant<std::string, std::function<void()>>;

  /// Both answer the messages and questions that were shown, with " / " for their line breaks.
  Messages play(std::initializer_list<Step> script, const std::function<void()>& program);
  Messages play(const std::vector<Step>& script, const std::function<void()>& program);
  Messages play(const std::string& script, const std::function<void()>& program);

  // For the steps that inspect. Items are found in the window on top, as {CLICK} finds them.

  /// The text of a field, a label or a button as it is on screen: "1.234,50".
  std::string shown(const std::string& item) const;

  /// Whether an item or a menu bar is enabled, or an indicator lit.
  bool enabled(const std::string& item) const;

  /// The rows that a list has fetched, each with its cells joined by "|".
  std::vector<std::string> rows(const std::string& list) const;

  /// Whether some of an item's text is cut off: a field's, a label's, a tab's, or a cell's or a
  /// heading's of a list.
  bool clipped(const std::string& item) const;
  /// The names of the items of the window on top whose text is cut off.
  std::vector<std::string> clipped_items() const;

  std::string focused() const;  ///< The name of the item that has the focus.
  std::string title() const;    ///< Of the window on top.
  std::string status() const;   ///< The status line.

  ui::Desktop desktop;
};

}  // namespace compras::test
