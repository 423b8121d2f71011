/*
 * Finds widgets and menu entries by the text a user can read, and paints the application's windows
 * into one picture. Callers pass a window, such as the one from window_on_top, to the finders,
 * which compare texts through same_caption and rank candidates with best. Nothing is kept between
 * calls: each reads the live widgets, so a pointer it returns lasts no longer than its widget.
 */
#include "platform/ui/qt/on_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>

#include <algorithm>

#include "platform/ui/qt/input.h"
#include "platform/ui/qt/shell.h"

namespace compras::ui {
namespace {

// Keeps what stands before the tab and drops the access-key marks, so "&Guardar\tCtrl+G" reads
// "Guardar".
QString plain(QString caption) {
  return caption.section('\t', 0, 0).remove('&').remove("\\<").remove("\\?").simplified();
}

QString caption_of(const QWidget& widget) {
  const auto* button = qobject_cast<const QAbstractButton*>(&widget);
  return button ? button->text() : QString();
}

/// The first that passes the first test that any passes, enabled ones before the others.
template <typename Object, typename... Tests>
Object* best(QList<Object*> candidates, Tests... tests) {
  std::ranges::stable_partition(candidates, &Object::isEnabled);
  Object* found = nullptr;
  const auto search = [&](auto test) {
    const auto match = std::ranges::find_if(candidates, [&](Object* each) { return test(*each); });
    // An earlier test outranks being enabled: a disabled widget found by name beats an enabled one
    // found by caption.
    if (!found && match != candidates.end()) found = *match;
  };
  (search(tests), ...);
  return found;
}

int depth_of(const QWidget* window) {
  return window->parentWidget() ? 1 + depth_of(window->parentWidget()->window()) : 0;
}

// `at` is the corner of the contents. For a 300x200 window at (100, 100) the fill starts at (99,
// 72) and measures 302x229, which leaves a one-pixel edge at the sides and below.
void draw_frame(QPainter& painter, const QWidget& window, QPoint at) {
  const QRect title(at.x() - 1, at.y() - 28, window.width() + 2, 28);
  painter.fillRect(title.adjusted(0, 0, 0, window.height() + 1), QColor("#24466f"));
  painter.setPen(Qt::white);
  painter.drawText(title.adjusted(12, 0, 0, 0), Qt::AlignVCenter, window.windowTitle());
}

}  // namespace

QWidget& window_on_top(Shell& shell) {
  if (QWidget* popup = QApplication::activePopupWidget()) return *popup;
  QWidget& window = shell.front_window();
  const Input::Layer* top = shell.input().top();
  // A layer counts only if it lives in the front window; otherwise that window itself is searched.
  return top && top->root().window() == &window ? top->root() : window;
}

bool same_caption(const QString& shown, const QString& wanted) {
  return !shown.isEmpty() && plain(shown).compare(plain(wanted), Qt::CaseInsensitive) == 0;
}

QWidget* find_widget(QWidget& window, const QString& name) {
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.removeIf([](const QWidget* widget) { return !widget->isVisible(); });
  return best(
      widgets, [&](const QWidget& w) { return w.objectName() == name; },
      [&](const QWidget& w) { return same_caption(caption_of(w), name); },
      [&](const QWidget& w) { return same_caption(w.objectName(), name); },
      [&](const QWidget& w) {
        return same_caption(w.statusTip(), name) || same_caption(w.toolTip(), name);
      });
}

QAction* find_menu_bar(QWidget& window, const QString& name) {
  QList<QAction*> bars = window.actions();
  // An open menu holds its bars as its own actions, while other windows hold them in child menus,
  // closed ones included.
  for (const QMenu* menu : window.findChildren<QMenu*>()) bars += menu->actions();
  return best(
      bars, [&](const QAction& bar) { return same_caption(bar.text(), name); },
      [&](const QAction& bar) { return same_caption(bar.statusTip(), name); });
}

QString focused_item(QWidget& window) {
  const QWidget* focus = window.window()->focusWidget();
  if (!focus) return {};
  if (!focus->objectName().isEmpty()) return focus->objectName();
  // An option of a group, or the editor inside a compound field.
  const QWidget* parent = focus->parentWidget();
  const bool named_parent = parent && !parent->isWindow() && !parent->objectName().isEmpty();
  return named_parent ? parent->objectName() : plain(caption_of(*focus));
}

bool save_screen(Shell& shell, const QString& file) {
  QWidgetList windows = QApplication::topLevelWidgets();
  windows.removeIf([&](QWidget* w) { return !w->isVisible() || w == &shell.main_window(); });
  // Later windows are painted over earlier ones, so deeper dialogs follow their parents, then
  // comes the active modal window, and popups go last.
  std::ranges::stable_sort(windows, {}, [](const QWidget* window) {
    const bool popup = window->windowType() == Qt::Popup;
    return std::tuple(popup, window == QApplication::activeModalWidget(), depth_of(window));
  });

  QPixmap screen = shell.main_window().grab();
  QPainter painter(&screen);
  for (QWidget* window : windows) {
    const QPoint at = shell.main_window().mapFromGlobal(window->mapToGlobal(QPoint()));
    if (window->windowType() != Qt::Popup) draw_frame(painter, *window, at);
    painter.drawPixmap(at, window->grab());
  }
  // The painter must let go of the pixmap before it is saved.
  painter.end();
  return screen.save(file);
}

}  // namespace compras::ui
