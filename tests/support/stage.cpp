#include "support/stage.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>

#include "platform/ui/key_script.h"
#include "platform/ui/qt/on_screen.h"
#include "platform/ui/qt/shell.h"

namespace compras::test {
namespace {

/// Qt is started once, and left running for the tests that follow.
ui::Display off_screen() {
  static_cast<void>(ui::start_qt(ui::Display::off_screen).release());
  return ui::Display::off_screen;
}

QWidget* find(const ui::Desktop& desktop, const std::string& item) {
  QWidget* widget = ui::find_widget(ui::window_on_top(desktop.shell()), ui::to_qt(item));
  if (!widget) ADD_FAILURE() << "The window on top has no item " << item;
  return widget;
}

}  // namespace

Stage::Stage() : desktop(off_screen()) {
  desktop.set_error_handler(
      [](const std::exception& error) { ADD_FAILURE() << "Unexpected error: " << error.what(); });
}

Messages Stage::play(std::initializer_list<Step> script, const std::function<void()>& program) {
  return play(std::vector<Step>(script), program);
}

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
  return play({Step(script)}, program);
}

std::string Stage::shown(const std::string& item) const {
  const QWidget* widget = find(desktop, item);
  if (!widget) return {};
  const bool memo = qobject_cast<const QAbstractScrollArea*>(widget);
  return widget->property(memo ? "plainText" : "text").toString().toStdString();
}

bool Stage::enabled(const std::string& item) const {
  QWidget& window = ui::window_on_top(desktop.shell());
  if (!ui::find_widget(window, ui::to_qt(item))) {
    if (const QAction* bar = ui::find_menu_bar(window, ui::to_qt(item))) return bar->isEnabled();
  }
  const QWidget* widget = find(desktop, item);
  return widget && widget->isEnabled();
}

bool Stage::clipped(const std::string& item) const {
  const QWidget* widget = find(desktop, item);
  if (!widget) return false;
  const QFontMetrics& metrics = widget->fontMetrics();
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
    // A line edit keeps 2 pixels inside its frame on either side.
    const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    const QMargins margins = line->textMargins();
    const int room = line->width() - 2 * frame - 4 - margins.left() - margins.right();
    return metrics.horizontalAdvance(line->text()) > room;
  }
  const auto* view = qobject_cast<const QAbstractItemView*>(widget);
  if (!view) return false;
  // An item's text keeps the focus frame's margin and one pixel on either side.
  const int margin =
      widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  for (int row = 0; row < view->model()->rowCount(); ++row) {
    for (int column = 0; column < view->model()->columnCount(); ++column) {
      const QModelIndex cell = view->model()->index(row, column);
      const int room = view->visualRect(cell).width() - 2 * margin;
      if (metrics.horizontalAdvance(cell.data().toString()) > room) return true;
    }
  }
  return false;
}

std::vector<std::string> Stage::rows(const std::string& list) const {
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
