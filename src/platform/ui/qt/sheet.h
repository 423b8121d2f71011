#pragma once

// Where a window of the toolkit stands. A dialog is drawn inside the main window, over a veil: no
// window of the system opens or closes, so the keyboard focus never travels and no key falls
// between two windows. Only over another of Qt's windows is it a window of its own.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/ui/window.h"

class QLabel;

namespace compras::ui {

class Shell;

/// A rounded panel around `content`, under a title bar that drags it unless `title` is null.
class Card : public QWidget {
 public:
  Card(QWidget* title, QWidget* content, QWidget* parent);

  /// Takes its natural size, as far as it fits, in the middle of its parent.
  void centre();

 private:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

  QWidget* title_;
  std::optional<QPoint> grip_;
};

class Sheet {
 public:
  enum class Kind { screen, dialog, resizable_dialog, untitled };

  Sheet(Shell& shell, Kind kind);
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  QWidget& root() const { return *root_; }

  /// Empty at first, for the window to fill before `show`.
  QWidget& page() const { return *page_; }

  bool fills_main_window() const { return fills_main_window_; }
  void set_title(const QString& title);
  void show();

  /// A click anywhere that no widget has used.
  Action on_click;

 private:
  QWidget* make_title_bar();

  Shell& shell_;
  bool fills_main_window_;
  QPointer<QWidget> earlier_focus_;
  std::unique_ptr<QWidget> root_;
  QWidget* page_;
  Card* card_ = nullptr;
  QLabel* title_ = nullptr;
};

}  // namespace compras::ui
