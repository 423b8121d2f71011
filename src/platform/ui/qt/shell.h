#pragma once

// The Qt side of the desktop, for windows that are written on Qt itself: `s.desktop->shell()`.

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/desktop.h"

class QApplication;
class QDialog;
class QMainWindow;
class QStackedWidget;
class QWidget;

namespace compras::ui {

inline QString to_qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A caption as Qt wants it: "\<" becomes "&", "\?" is dropped and "\r" breaks the line.
QString qt_caption(std::string_view caption);

/// Starts Qt with the application's style, font, icons and language; null when it is running.
std::unique_ptr<QApplication> start_qt(Display display);

class Input;
class Notices;
class Pictures;

class Shell {
 public:
  Shell(Display display, std::filesystem::path picture_folder);
  ~Shell();

  /// The parent of every other window.
  QMainWindow& main_window() { return *main_window_; }

  /// The window that the user is working in: the modal one on top, else the active one.
  QWidget& front_window();

  /// The installation's picture file of that name ("salir97.bmp"), else its theme icon, else the
  /// file that the user points to. A name without an extension is that of a theme icon.
  QIcon icon(std::string_view name);

  /// Every slot and event handler that runs the application's code does so through this, since no
  /// exception may cross Qt. An error goes to the error handler. `QuitApplication` ends all of Qt's
  /// event loops, and is thrown again by `check_quit`. Answers whether `action` ran to its end.
  bool guard(const std::function<void()>& action);

  /// To call when an event loop of one's own has returned.
  void check_quit() const;

  /// `dialog.exec()`, and then `check_quit`.
  int exec(QDialog& dialog);

  // The rest is for the toolkit itself.

  /// Makes the application usable again once a quit has unwound its windows.
  void forget_quit();

  Input& input() { return *input_; }
  Notices& notices() { return *notices_; }
  Pictures& pictures() { return *pictures_; }

  /// The main window's pages: one for each running screen, the newest on top.
  QStackedWidget& screens() { return *screens_; }

  std::function<void(const std::exception&)> error_handler;

 private:
  void report(const std::exception& error);

  std::unique_ptr<QApplication> application_;
  std::unique_ptr<QMainWindow> main_window_;
  QStackedWidget* screens_;
  std::unique_ptr<Pictures> pictures_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Notices> notices_;
  std::optional<QuitApplication> quit_;
};

}  // namespace compras::ui
