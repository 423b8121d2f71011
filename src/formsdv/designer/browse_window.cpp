/*
 * Shows the rows of a customisation in a window and turns the edited cells back into a new one.
 * The rows travel as a `DbfTable`: `fill` makes an item of each cell, and once the window closes
 * `cell_of` reads each item by its column's type. Row and column positions are the same in the
 * view and in the table, so one pair of indexes serves both.
 */
#include "formsdv/designer/browse_window.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "formsdv/base/message_box.h"
#include "platform/ui/qt/shell.h"

namespace compras::forms {
namespace {

// The value's own type picks the form of the item. A number is kept as an int under the edit role,
// so that Qt edits it as a number and `cell_of` gets one back.
QTableWidgetItem* item_of(const Value& cell, bool editable) {
  auto* item = new QTableWidgetItem;
  Qt::ItemFlag change = Qt::ItemIsEditable;
  if (const auto* flag = std::get_if<bool>(&cell)) {
    item->setCheckState(*flag ? Qt::Checked : Qt::Unchecked);
    // A tick replaces text editing here, so no text editor opens over the check box.
    change = Qt::ItemIsUserCheckable;
  } else if (std::holds_alternative<Decimal>(cell)) {
    item->setData(Qt::EditRole, static_cast<int>(as<Int>(cell)));
  } else {
    item->setText(ui::to_qt(as<std::string>(cell)));
  }
  item->setFlags(Qt::ItemIsEnabled | (editable ? Qt::ItemIsSelectable | change : Qt::NoItemFlags));
  return item;
}

Value cell_of(const QTableWidgetItem& item, ColumnType type) {
  if (type == ColumnType::logical) return item.checkState() == Qt::Checked;
  if (type == ColumnType::number) return Decimal(item.data(Qt::EditRole).toInt());
  return item.text().toStdString();
}

void fill(QTableWidget& view, const DbfTable& table, Browsed browsed) {
  for (int column = 0; column < view.columnCount(); ++column) {
    const std::string& name = table.columns[column].name;
    const bool editable = browsed == Browsed::all || name == "ctrlsource";
    view.setHorizontalHeaderItem(column, new QTableWidgetItem(ui::to_qt(name)));
    // Hidden columns are filled all the same, because `browse` reads back every cell. With
    // `Browsed::sources`, 18 of the 21 columns are hidden.
    view.setColumnHidden(column, !editable && name != "name" && name != "class");
    for (int row = 0; row < view.rowCount(); ++row) {
      view.setItem(row, column, item_of(table.rows[row][column], editable));
    }
  }
  view.resizeColumnsToContents();
  view.horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

Customisation browse(App& app, const Customisation& col_obj, Browsed browsed, int start) {
  DbfTable table = col_obj.table();
  QDialog window(&window_on_top(app));
  window.setWindowTitle("col_obj");
  window.resize(browsed == Browsed::all ? 1100 : 560, 380);

  QVBoxLayout layout(&window);
  QTableWidget view(static_cast<int>(table.rows.size()), static_cast<int>(table.columns.size()));
  view.setObjectName("col_obj");
  fill(view, table, browsed);
  // The column is there without a check, since `Customisation::table` builds all of them even when
  // there are no rows.
  view.setCurrentCell(start, static_cast<int>(*find_column(table.columns, "ctrlsource")));
  layout.addWidget(&view);

  QPushButton close("Cerrar");
  // Otherwise Enter, pressed while editing, could press the button and close the window.
  close.setAutoDefault(false);
  QObject::connect(&close, &QPushButton::clicked, &window, &QDialog::accept);
  layout.addWidget(&close, 0, Qt::AlignRight);
  app.s.desktop->shell().exec(window);

  // The result of `exec` is not looked at: however the window is closed, its cells are taken.
  for (int row = 0; row < view.rowCount(); ++row) {
    for (int column = 0; column < view.columnCount(); ++column) {
      table.rows[row][column] = cell_of(*view.item(row, column), table.columns[column].type);
    }
  }
  // Typed numbers are brought into range here: a font size of 900 comes back as 200.
  return Customisation::of(table);
}

}  // namespace compras::forms
