/*
 * Gives the application one fixed light look, in two layers. The palette, font and icon theme
 * apply to every widget through `QApplication`, while the style sheet is only handed out as text,
 * for the caller to set on the windows that want it. Its role selectors match the "role" property
 * that `styled` sets. `field_width` turns a number of characters into pixels for the font in use.
 */
#include "platform/ui/qt/style.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStandardPaths>
#include <QWidget>

namespace compras::ui {
namespace {

// Between selectors of equal weight the later rule wins, so the order counts: an output field
// comes after the `:focus` rule and keeps its grey background with the focus in it, and a pressed
// button overrides its hover colour. The card's title has a radius of 7 because it lies within the
// card's border: 8 less 1 pixel. A table's selection is pale until the table has the focus.
constexpr auto kStyleSheet = R"(
[role=page] { background-color: #eef1f5; }
[role=card] { background-color: #f6f8fa; border: 1px solid #8b98a9; border-radius: 8px; }
[role=card_title] { background: #24466f; border-top-left-radius: 7px; border-top-right-radius: 7px; }
[role=card_title] QLabel { color: white; font-weight: 600; }
[role=card_title] QToolButton { color: white; border: none; border-radius: 4px; padding: 0 5px; }
[role=card_title] QToolButton:hover { background: #c0392b; }
[role=toast] { background: #24303f; color: white; border-radius: 6px; padding: 10px 18px; }

QMenuBar { background: white; }
QMenuBar::item { padding: 3px 10px; background: transparent; }
QMenuBar::item:selected { background: #dce8f8; }
[role=toolbar] { background: white; border-bottom: 1px solid #d3d9e1; }
[role=toolbar] QToolButton { border: none; border-radius: 5px; padding: 4px; }
[role=toolbar] QToolButton:hover { background: #dce8f8; }
[role=toolbar] QToolButton:pressed { background: #c3d7f3; }
[role=screen_title] { color: #24466f; font-size: 13pt; font-weight: 600; }
[role=separator] { background: #d3d9e1; }

[role=group] { background: white; border: 1px solid #d9dee6; border-radius: 6px; }
[role=heading] { color: #24466f; font-weight: 600; }
[role=strong] { font-weight: 600; }
[role=note] { color: #5b6776; font-size: 9pt; }

QLineEdit, QPlainTextEdit { background: white; border: 1px solid #b9c2ce; border-radius: 4px;
  padding: 0 3px; }
QLineEdit:focus, QPlainTextEdit:focus { background: #fffdf0; border-color: #2a6fdb; }
QLineEdit:disabled, QPlainTextEdit:disabled { background: #f1f3f6; border-color: #dde2e9;
  color: #8a94a1; }
QLineEdit[role=output], QPlainTextEdit[role=output] { background: #f1f3f6; border-color: #e4e8ee; }
QLineEdit[role=total] { background: #e3edfb; border-color: #c3d7f3; color: #17365d;
  font-weight: 700; }

QPushButton { background: white; border: 1px solid #b9c2ce; border-radius: 4px; padding: 0 10px; }
QPushButton:hover { background: #eaf1fb; }
QPushButton:pressed { background: #c3d7f3; }
QPushButton:focus { background: #dce8f8; border-color: #2a6fdb; outline: none; }
QPushButton:disabled { background: #f1f3f6; border-color: #dde2e9; color: #9aa3af; }
QPushButton[role=small] { padding: 0 4px; }

QTableView { background: white; alternate-background-color: #f6f8fb; border: 1px solid #d3d9e1;
  selection-background-color: #dde5f0; selection-color: #1c2430; outline: none; }
QTableView:focus { selection-background-color: #2a6fdb; selection-color: white; }
QHeaderView::section { background: #eef1f5; color: #3d4a5a; border: none; padding: 3px 4px;
  border-bottom: 1px solid #d3d9e1; }
)";

// Qt derives the remaining roles from the button and window colours given to the constructor.
QPalette light_palette() {
  QPalette palette(QColor("#f6f8fa"), QColor("#f1f3f6"));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    // Without a group, `setColor` sets the role for all of them, so the disabled colour has to
    // come second or it would be overwritten. The same holds for `Base` below.
    palette.setColor(role, QColor("#1c2430"));
    palette.setColor(QPalette::Disabled, role, QColor("#9aa3af"));
  }
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor("#f1f3f6"));
  palette.setColor(QPalette::AlternateBase, QColor("#f6f8fb"));
  palette.setColor(QPalette::Highlight, QColor("#2a6fdb"));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  return palette;
}

}  // namespace

void apply_application_style() {
  QApplication::setStyle("Fusion");
  QApplication::setPalette(light_palette());
  QApplication::setFont(QFont("Noto Sans", 10));
  // Without a desktop environment Qt looks for icon themes nowhere.
  QIcon::setThemeSearchPaths(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                       QStandardPaths::LocateDirectory));
  QIcon::setThemeName("breeze");
}

QString toolkit_style_sheet() { return kStyleSheet; }

// Measures with the widget's present font, so a font of its own must be set before. If ten zeros
// take 80 pixels, six digits need 48 + 16 = 64, and six letters 48 + 14 + 16 = 78. The extra for
// capitals stops growing at ten characters, with 22 pixels.
int field_width(const QWidget& widget, int characters, bool digits) {
  constexpr int kMargins = 16;
  // Capitals are wider than digits, and a short code may be all of wide ones.
  const int digit = widget.fontMetrics().horizontalAdvance("0000000000");
  const int for_capitals = digits ? 0 : 2 * std::min(characters, 10) + 2;
  // Multiplying before dividing keeps the fraction of a digit's width that a whole number of
  // pixels per digit would lose.
  return characters * digit / 10 + for_capitals + kMargins;
}

}  // namespace compras::ui
