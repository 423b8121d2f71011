/*
 * Plays scripts of keys and functions on a desktop without a screen while a program runs, and
 * answers what the widgets show. Items are looked up by name at each call in the window that is
 * then on top, so the same name may answer for another window once one opens. A missing item, an
 * unexpected exception or a script that fails is added as a test failure and not thrown: the test
 * goes on, with an empty or false answer from the inspecting functions.
 */
#include "support/stage.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include "platform/ui/key_script.h"
#include "platform/ui/qt/on_screen.h"
#include "platform/ui/qt/shell.h"

namespace compras::test {
namespace {

/// Qt is started once, and left running for the tests that follow.
ui::Display off_screen() {
  // `release` gives up ownership, so that nothing is destroyed when this function returns.
  static_cast<void>(ui::start_qt(ui::Display::off_screen).release());
  return ui::Display::off_screen;
}

QWidget* find(const ui::Desktop& desktop, const std::string& item) {
  QWidget* widget = ui::find_widget(ui::window_on_top(desktop.shell()), ui::to_qt(item));
  if (!widget) ADD_FAILURE() << "The window on top has no item " << item;
  return widget;
}

/// Whether some of the text that it shows does not fit in it.
bool cut_off(const QWidget& widget) {
  const QFontMetrics& metrics = widget.fontMetrics();
  const auto wider = [&](const QString& text, int room) {
    return metrics.horizontalAdvance(text) > room;
  };
  if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
    // A line edit keeps 2 pixels inside its frame on either side.
    const int frame = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
    const QMargins margins = line->textMargins();
    // In a field 100 pixels wide, with a frame of 2 and no text margins, 100 - 4 - 4 leaves 92 for
    // the text.
    return wider(line->text(), line->width() - 2 * frame - 4 - margins.left() - margins.right());
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    return wider(label->text(), label->contentsRect().width());
  }
  if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QComboBox*>(&widget)) {
    // The size hint also counts the box or the arrow beside the text, which the width of the text
    // alone would miss.
    return widget.sizeHint().width() > widget.width();
  }
  if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
    for (int k = 0; k < tabs->count(); ++k) {
      if (wider(tabs->tabText(k), tabs->tabRect(k).width() - 8)) return true;
    }
    return false;
  }
  const auto* view = qobject_cast<const QAbstractItemView*>(&widget);
  // Any kind of widget not handled up to here counts as not cut off.
  if (!view || qobject_cast<const QHeaderView*>(view)) return false;  // Headings are their grid's.
  // An item's text keeps the focus frame's margin and one pixel on either side.
  const int margin =
      widget.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &widget) + 1;
  const QAbstractItemModel& model = *view->model();
  for (int column = 0; column < model.columnCount(); ++column) {
    // Only a table has headings to measure; other lists have just their cells.
    if (const auto* grid = qobject_cast<const QTableView*>(view)) {
      const QString heading = model.headerData(column, Qt::Horizontal).toString();
      if (grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + 8 >
          grid->columnWidth(column)) {
        return true;
      }
    }
    for (int row = 0; row < model.rowCount(); ++row) {
      const QModelIndex cell = model.index(row, column);
      if (wider(cell.data().toString(), view->visualRect(cell).width() - 2 * margin)) return true;
    }
  }
  return false;
}

}  // namespace

// `off_screen` runs as the argument, so Qt is up before the desktop is made.
Stage::Stage() : desktop(off_screen()) {
  desktop.set_error_handler(
      [](const std::exception& error) { ADD_FAILURE() << "Unexpected error: " << error.what(); });
}

Messages Stage::play(std::initializer_list<Step> script, const std::function<void()>& program) {
  return play(std::vector<Step>(script), program);
}

// The other overloads end here. Messages are gathered as they are shown, so a failure can print
// those that came before it.
Messages Stage::play(const std::vector<Step>& script, const std::function<void()>& program) {
  ui::KeyScript keys;
  for (const Step& step : script) std::visit([&](const auto& each) { keys.add(each); }, step);
  Messages said;
  const auto failure =
      keys.play(desktop, program, [&](const std::string& message) { said.push_back(message); });
  if (failure) ADD_FAILURE() << *failure << "\nMessages: " << testing::PrintToString(said);
  return said;
}

Messages Stage::play(const std::string& script, const std::function<void()>& program) {
  // The explicit `Step` selects the overload for lists, so this one does not call itself.
  return play({Step(script)}, program);
}

std::string Stage::shown(const std::string& item) const {
  const QWidget* widget = find(desktop, item);
  if (!widget) return {};
  // A memo is a scroll area and holds its text in `plainText`, while the other items have `text`.
  const bool memo = qobject_cast<const QAbstractScrollArea*>(widget);
  return widget->property(memo ? "plainText" : "text").toString().toStdString();
}

bool Stage::enabled(const std::string& item) const {
  QWidget& window = ui::window_on_top(desktop.shell());
  // Looked up without `find` at first, because that would report a failure for a name that belongs
  // to a menu bar.
  if (!ui::find_widget(window, ui::to_qt(item))) {
    if (const QAction* bar = ui::find_menu_bar(window, ui::to_qt(item))) return bar->isEnabled();
  }
  const QWidget* widget = find(desktop, item);
  return widget && widget->isEnabled();
}

bool Stage::clipped(const std::string& item) const {
  const QWidget* widget = find(desktop, item);
  return widget && cut_off(*widget);
}

std::vector<std::string> Stage::clipped_items() const {
  // A modal window comes first, as it is the one that takes input. The shell's window on top
  // serves when Qt has neither a modal nor an active one.
  QWidget* window = QApplication::activeModalWidget();
  if (!window) window = QApplication::activeWindow();
  if (!window) window = &ui::window_on_top(desktop.shell());
  std::vector<std::string> found;
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    // Hidden items, such as those on a tab page behind, are passed over. Widgets without a name of
    // their own are listed as empty strings.
    if (widget->isVisible() && cut_off(*widget))
      found.push_back(widget->objectName().toStdString());
  }
  return found;
}

std::vector<std::string> Stage::rows(const std::string& list) const {
  // Null for a missing item and also for one that is not a list; both give no rows. The cells come
  // from the model, so rows scrolled out of sight are included: "A1" and "10" make "A1|10".
  const auto* view = qobject_cast<QAbstractItemView*>(find(desktop, list));
  std::vector<std::string> rows;
  for (int row = 0; view && row < view->model()->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
      cells += view->model()->index(row, column).data().toString();
    }
    rows.push_back(cells.join('|').toStdString());
  }
  return rows;
}

std::string Stage::focused() const {
  return ui::focused_item(ui::window_on_top(desktop.shell())).toStdString();
}

std::string Stage::title() const {
  return ui::window_on_top(desktop.shell()).windowTitle().toStdString();
}

std::string Stage::status() const { return desktop.status(); }

}  // namespace compras::test
