#pragma once

// Types into the application from a script, through whichever windows it opens: the toolkit's and
// any other of Qt.
//
// A script is text to type; line ends and lines that begin with "#" are skipped. In braces:
//   {TAB} {ENTER} {ESC} {F2} {CTRL+F2} {ALT+S} {SHIFT+TAB} {UP} {PGDN} {DEL} {SPACE} ...  a key
//   {CLICK name}      clicks a field by its name, or a button, tab or menu bar by its caption, else
//                     by its status text
//   {RCLICK name}     right-clicks an item (a window by its name too) at its centre, or with
//   {RCLICK name @x,y}  " @x,y" at that point of it, as the mouse would: on what lies there
//   {DRAG name @dx,dy}  drags an item with the left button, from its centre, by so many pixels
//   {SHOT file.png}   saves the screen
//   {WAIT file}       waits, for a minute at most, until another process makes the file: two
//                     clients on one set of books, one standing on a row while the other acts
//   {TIMEOUT}         lets the time-out of the window on top run out, without waiting for it
//
// Messages and questions are reported, and a message that only waits for a key, or for its single
// button, is acknowledged. A Qt dialog is reported too when it has the property `message`.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/desktop.h"

namespace compras::ui {

class KeyScript {
 public:
  KeyScript() = default;
  explicit KeyScript(std::string_view text) { add(text); }

  /// Throws `std::invalid_argument`, naming the line, for what is not a script.
  void add(std::string_view text);

  /// A step that runs when the application has done all that came before it, and is waiting.
  void add(std::function<void()> inspection);

  /// Receives each message on one line, with " / " for its line breaks.
  using Report = std::function<void(const std::string& message)>;

  /// Runs `program` while typing into it. Answers nothing when both end together, and otherwise
  /// where it stood, with the program's windows unwound. A program that ends the application
  /// with `QuitApplication` has ended; with an exit code other than 0, it has failed.
  std::optional<std::string> play(Desktop& desktop, const std::function<void()>& program,
                                  const Report& report) const;

  struct Step {
    enum class Kind { text, key, click, right_click, drag, shot, wait, timeout, inspection };

    Kind kind;
    std::string argument;
    int line = 0;
    std::function<void()> inspection{};
  };

 private:
  std::vector<Step> steps_;
  int lines_ = 0;
};

}  // namespace compras::ui
