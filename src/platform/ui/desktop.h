#pragma once

// The application's main window, and what it offers to every program. Lines of a text are
// separated by "\r". Programs speak through context/messages.h rather than through this.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/quit.h"
#include "platform/values/value.h"

namespace compras::ui {

class Shell;

enum class Display { real, off_screen };

struct HelpTopic {
  std::string name;
  std::string title;
  std::string text;  ///< In Markdown.
};

/// Where printing goes, as the printer set-up last chose it.
struct Printer {
  bool pdf = false;  ///< Into a new PDF file.
  std::string name;  ///< Empty for the system's default printer, or PDF files when there is none.
};

class Desktop {
 public:
  /// Starts Qt, unless it is running, and opens the main window. `picture_folder` holds the
  /// installation's own pictures; one that is not there is drawn from the icon theme.
  explicit Desktop(Display display, std::filesystem::path picture_folder = {});
  ~Desktop();

  /// The Qt side, for the code that is written on Qt itself: platform/ui/qt/shell.h.
  Shell& shell() const { return *shell_; }

  /// Receives what rules and actions throw. Until one is set, its text is shown as a message.
  void set_error_handler(std::function<void(const std::exception&)> handler);

  void set_title(std::string_view title);
  std::string title() const;

  /// Stays until it is replaced or the focus moves. An empty one gives back the focused item's.
  void set_status(std::string_view text);
  std::string status() const;

  /// Makes that key the next one of the keyboard buffer: "Esc", "Alt+F1", "Ctrl+V".
  void press(std::string_view key);

  /// Changes with each key and click that the user gives: what was read since it last changed is
  /// still as the user saw it.
  std::uint64_t inputs() const;

  /// A wait window that stops the program until a key or a click, which it uses up.
  void wait_window(std::string_view text);

  /// A wait window that does not. The next key or click clears it, and goes on to do its work.
  void wait_window_nowait(std::string_view text);

  /// Tells a running key script of a message or question that a window is about to show.
  void announce(std::string_view text);

  /// A warning with a single button.
  void message_box(std::string_view text, std::string_view title);

  /// Whether the active window is a data form: one with the property `ctablaprincipal`.
  bool data_form_is_active() const;

  /// The window "TRABAJANDO...", until `end_work`. Another call replaces its text.
  void show_work(std::string_view text, std::string_view picture);

  /// Adds a progress bar to that window. Cheap enough to call for every row.
  void show_progress(Int done, Int total);
  void end_work();

  /// Asks for an existing file; `filter` is like "Tablas (*.dbf)". Nothing when cancelled.
  std::optional<std::filesystem::path> choose_file(std::string_view title, std::string_view filter,
                                                   const std::filesystem::path& folder = {});

  /// Asks for a file to create. A name typed without an extension gets `extension`.
  std::optional<std::filesystem::path> choose_new_file(std::string_view title,
                                                       std::string_view filter,
                                                       std::string_view extension,
                                                       const std::filesystem::path& folder);

  /// What the help system knows. A topic replaces an earlier one of its name.
  void add_help(HelpTopic topic);
  const std::vector<HelpTopic>& help_topics() const { return help_topics_; }

  /// For as long as the application runs.
  Printer printer;

 private:
  std::unique_ptr<Shell> shell_;
  std::vector<HelpTopic> help_topics_;
};

}  // namespace compras::ui
