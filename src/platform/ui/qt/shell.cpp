/*
 * Owns the Qt application and its main window, and carries exceptions past Qt's event loops, which
 * none may cross. `guard` catches what an action throws: an error goes to `report`, while a quit
 * is kept in `quit_` and stops the loops. Whoever ran a loop then calls `check_quit`, which throws
 * the quit again, until `forget_quit` clears it.
 */
#include "platform/ui/qt/shell.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>

#include <cstdio>

#include "platform/ui/qt/input.h"
#include "platform/ui/qt/notices.h"
#include "platform/ui/qt/pictures.h"

namespace compras::ui {
namespace {

constexpr QSize kWindowSize(1280, 720);

}  // namespace

// Ampersands are doubled first, so that the one put in for "\<" stays single: "R&D \<Salir"
// becomes "R&&D &Salir".
QString qt_caption(std::string_view caption) {
  return to_qt(caption).replace("&", "&&").replace("\\<", "&").remove("\\?").replace('\r', '\n');
}

Shell::Shell(Display display, std::filesystem::path picture_folder)
    : application_(start_qt(display)),
      main_window_(std::make_unique<QMainWindow>()),
      screens_(new QStackedWidget),
      pictures_(std::make_unique<Pictures>(std::move(picture_folder))),
      input_(std::make_unique<Input>(*this)),
      notices_(std::make_unique<Notices>(*this)) {
  main_window_->setCentralWidget(screens_);
  main_window_->setWindowIcon(QIcon::fromTheme("wallet-open"));
  main_window_->resize(kWindowSize);
  const QSize room = main_window_->screen()->availableSize();
  if (display == Display::real && room.height() < kWindowSize.height() + 80) {
    main_window_->setWindowState(Qt::WindowMaximized);
  }
  main_window_->show();
}

Shell::~Shell() {
  forget_quit();
  input_.reset();  // It watches every event, and tells the notices of some.
}

QWidget& Shell::front_window() {
  if (QWidget* modal = QApplication::activeModalWidget()) return *modal;
  QWidget* active = QApplication::activeWindow();
  return active && active->isVisible() ? *active : *main_window_;
}

QIcon Shell::icon(std::string_view name) { return pictures_->icon(name, front_window()); }

bool Shell::guard(const std::function<void()>& action) {
  try {
    // The inner block reports from within the outer one, so a quit thrown by the error handler is
    // caught as well.
    try {
      action();
      return true;
    } catch (const std::exception& error) {
      report(error);
    }
  } catch (const QuitApplication& quit) {
    quit_ = quit;
    QCoreApplication::exit();
  }
  return false;
}

void Shell::report(const std::exception& error) {
  notices_->end_work();
  try {
    error_handler(error);
  } catch (const std::exception& second) {
    std::fprintf(stderr, "%s\n%s\n", error.what(), second.what());
  }
}

void Shell::check_quit() const {
  // `quit_` stays set, so that each nested loop throws it again in its turn.
  if (quit_) throw *quit_;
}

int Shell::exec(QDialog& dialog) {
  // While a quit is pending, no further dialog may open.
  check_quit();
  const int result = dialog.exec();
  check_quit();
  return result;
}

void Shell::forget_quit() {
  if (!std::exchange(quit_, std::nullopt)) return;
  // After an exit Qt refuses every event loop, until its main one has run again.
  QTimer::singleShot(0, [] { QCoreApplication::exit(); });
  // The timer set above ends this loop; without it `exec` would not return.
  QCoreApplication::exec();
}

}  // namespace compras::ui
