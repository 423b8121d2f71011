#pragma once

#include <QMenuBar>

#include "platform/ui/menu.h"

namespace compras::ui {

/// A window's menu bar. It is hidden while it has no pads.
class MenuView : public QMenuBar {
 public:
  /// `on_closed` gets the action of the chosen bar, or an empty one.
  explicit MenuView(std::function<void(Action)> on_closed);

  void set_menu(Menu menu);
  void redraw();

  /// Opens the pad with that access key, if there is one; without a key, the first.
  void open(const std::string& key);

 private:
  void add_pad(const MenuPad& pad);

  std::function<void(Action)> on_closed_;
  Menu menu_;
  std::vector<std::pair<QAction*, const MenuBar*>> bars_;
};

}  // namespace compras::ui
