#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <string>

#include "platform/values/value.h"

class QLabel;
class QProgressBar;

namespace compras::ui {

class Card;
class Shell;

/// What the desktop says without a form: the status line, the wait windows and the work window.
class Notices {
 public:
  explicit Notices(Shell& shell);

  /// A program's message covers the focused item's hint until either is replaced.
  void set_message(std::string_view message);
  void set_hint(std::string_view hint, bool focus_moved);
  std::string status() const;

  void wait_for_key(std::string_view text);
  bool waits_for_key() const { return waits_for_key_; }

  void show_toast(std::string_view text);
  void clear_toast();

  void show_work(std::string_view text, std::string_view picture);
  void show_progress(Int done, Int total);
  void end_work();

  /// Hears every message and question, while a key script runs.
  std::function<void(std::string_view)> listener;

 private:
  void show_status();
  void open_work_window();
  void paint_now();

  Shell& shell_;
  QLabel* status_line_;
  std::string message_;
  std::string hint_;
  bool waits_for_key_ = false;
  QPointer<QLabel> toast_;

  QPointer<Card> work_;
  QLabel* work_picture_ = nullptr;
  QLabel* work_text_ = nullptr;
  QProgressBar* work_progress_ = nullptr;
  QElapsedTimer since_painted_;
};

}  // namespace compras::ui
