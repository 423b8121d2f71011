#pragma once

// A modal window. The toolkit owns the focus: it takes Tab, Enter, the arrows and the clicks,
// stores what was typed, runs the valid-test of the item that is left and the when-tests of those
// that follow, and then redraws every item.
//
//   ui::Window window(*s.desktop);
//   window.run({.title = "Contador", .body = ui::Row{"Contador:", field, ui::ok_button()}});
//
// Every window has its own hot keys, and only those of the window on top are alive: the stack of
// key maps is the stack of windows, and no key can start an action inside another.
// An exception from a rule or an action goes to the desktop's error handler, and the window carries
// on; only `QuitApplication` passes through.

#include <chrono>
#include <map>
#include <optional>
#include <set>

#include "platform/ui/items.h"
#include "platform/ui/menu.h"

namespace compras::ui {

class Desktop;
class FormLoop;

/// Hot keys by name: "F2", "Ctrl+F2", "Shift+F5", "Alt+F7", "Ctrl+E", "Esc", "Enter", "PgUp".
/// What is being typed is stored in its variable before the action runs; no valid-test runs.
/// Unless bound, Escape ends the window, F1 opens the help and Alt+F1 the window's help topic.
using KeyMap = std::map<std::string, Action>;

enum class Frame {
  dialog,  ///< Centred over what is on screen.
  screen,  ///< Fills the main window, and brings its own menu.
};

/// The declaration of a window.
struct Form {
  Text title;
  Frame frame = Frame::dialog;
  Items toolbar{};  ///< Buttons, indicators and separators. They never take the focus.
  Item body;

  /// Names, triggers included. What is not named follows them, in the order of the layout.
  std::vector<std::string> tab_order{};
  KeyMap keys{};
  Menu menu{};
  std::string help{};    ///< The name of its help topic.
  std::string status{};  ///< For the status line while the focused item has nothing to say.

  Action on_start{};  ///< Runs once it is on screen, before the focus enters its first item.

  /// After this long without a key or a click `on_timeout` runs; without one, the window ends.
  std::chrono::milliseconds timeout{};
  Action on_timeout{};
};

/// How a window ended.
struct Ending {
  enum class Cause { closed, escaped, timed_out };

  Cause cause = Cause::closed;
  std::string button{};  ///< The name of the closing button that was pressed, if one was.
};

/// Where the focus is bound while a valid-test runs.
enum class Leaving { forward, backward, for_item, for_toolbar, for_list };

class Window {
 public:
  explicit Window(Desktop& desktop) : desktop_(desktop) {}
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Shows the window until it ends. The tab order goes round.
  Ending run(const Form& form);

  // For rules and actions. A name that the window does not have throws `std::logic_error`.

  /// Ends the window once the running rule or action returns.
  void close();

  /// Sends the focus there once the running rule or action returns. No further valid-test runs;
  /// the when-test of that item does, also when it has the focus already.
  void focus(std::string name);

  /// The name of the item that has the focus, or whose when-test is running.
  std::string focused() const;
  Leaving leaving() const;

  /// An item is enabled while both this and its own `enabled` say so. May precede `run`.
  void enable(const std::string& name, bool enabled = true);

  /// Both replace what the form declared.
  void set_keys(KeyMap keys);
  void set_menu(Menu menu);

  enum class Position { start, kept };

  /// Fetches a list's rows again. It does not run `on_row`, and does nothing before `run`.
  void reload(const std::string& list, Position position = Position::start);

  /// The highlighted row of a list; nothing when it is empty.
  std::optional<ListRow> current_row(const std::string& list) const;

 private:
  friend class FormLoop;

  Desktop& desktop_;
  FormLoop* loop_ = nullptr;  // While it runs.
  std::set<std::string> disabled_;
};

}  // namespace compras::ui
