/*
 * Shows a menu as a Qt menu bar and reports through one callback both the choice of a bar and the
 * closing of a popup. The Qt actions point into `menu_`, so that menu must stay unchanged for as
 * long as they exist.
 */
#include "platform/ui/qt/menu_view.h"

#include <QMenu>

#include "platform/ui/items.h"
#include "platform/ui/qt/keystroke.h"
#include "platform/ui/qt/shell.h"

namespace compras::ui {

MenuView::MenuView(std::function<void(Action)> on_closed) : on_closed_(std::move(on_closed)) {
  setNativeMenuBar(false);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void MenuView::set_menu(Menu menu) {
  // The popups and `bars_` go first, since they refer to the menu about to be replaced.
  qDeleteAll(findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
  bars_.clear();
  menu_ = std::move(menu);
  for (const MenuPad& pad : menu_) add_pad(pad);
  setHidden(menu_.empty());
}

void MenuView::add_pad(const MenuPad& pad) {
  QMenu* popup = addMenu(qt_caption(pad.caption));
  popup->menuAction()->setStatusTip(to_qt(pad.status));
  // Choosing a bar also closes its popup, so the callback then gets an empty action as well as the
  // bar's.
  connect(popup, &QMenu::aboutToHide, this, [this] { on_closed_({}); });
  for (const MenuBar& bar : pad.bars) {
    if (bar.caption == "\\-") {
      popup->addSeparator();
      continue;
    }
    // Qt shows what follows the tab in the shortcut column, without making it a shortcut.
    const QString key = bar.key.empty() ? QString() : "\t" + to_qt(bar.key);
    QAction* action = popup->addAction(qt_caption(bar.caption) + key);
    action->setStatusTip(to_qt(bar.status));
    connect(action, &QAction::triggered, this, [this, &bar] { on_closed_(bar.action); });
    bars_.emplace_back(action, &bar);
  }
}

void MenuView::redraw() {
  for (const auto& [action, bar] : bars_) action->setEnabled(bar->enabled());
}

void MenuView::open(const std::string& key) {
  for (int k = 0; k < std::ssize(menu_); ++k) {
    if (!key.empty() && access_key(menu_[k].caption) != key) continue;
    // Each pad added one action, in order, so the indexes agree.
    QAction* pad = actions().at(k);
    setActiveAction(pad);
    // A popup opened from code has no entry highlighted; the key moves to its first.
    Keystroke{Qt::Key_Down}.send_to(*pad->menu());
    return;
  }
}

}  // namespace compras::ui
