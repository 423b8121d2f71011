/*
 * Lets the user pick one of a list of text and value pairs. Choice keeps the items and finds the
 * position that matches the stored value; the list box and the combo box draw the items and report
 * or set a position. A position in items_ must therefore equal the row in the widget. A pick by
 * the user calls edited(), and typed() supplies the value of the chosen item.
 */
#include "formsdv/controls/lists.h"

#include <QComboBox>
#include <QTreeWidget>

#include <algorithm>

#include "platform/ui/qt/shell.h"

namespace compras::forms {

void Choice::set_items(std::vector<ListItem> items) {
  items_ = std::move(items);
  for (ListItem& item : items_) {
    if (is_null(item.value)) item.value = item.text;
  }
  {
    // Refilling moves the widget's current item, which would otherwise reach edited() as if the
    // user had chosen.
    const QSignalBlocker quiet(widget());
    show_items();
    show_value();
  }
  // A bound list whose value no item has stays without a choice, so its source is not changed just
  // by filling the list.
  if (!chosen() && ctrlsource.empty() && !items_.empty()) set_value(items_.front().value);
}

std::string Choice::text() const { return chosen() ? items_[*chosen()].text : std::string(); }

std::optional<std::size_t> Choice::position_of(const Value& value) const {
  // Items may share a value: the one that the user stands on stays.
  if (chosen() && items_[*chosen()].value == value) return chosen();
  const auto found = std::ranges::find(items_, value, &ListItem::value);
  if (found == items_.end()) return std::nullopt;
  return found - items_.begin();
}

// With nothing chosen the stored value stands, even if no item has it.
std::optional<Value> Choice::typed() const { return chosen() ? items_[*chosen()].value : stored(); }
void Choice::show_value() { show_chosen(position_of(stored())); }

ListBox::ListBox(const Place& place, std::string ctrlsource)
    : Choice(place, Kind::list_box, new QTreeWidget, std::string(), std::move(ctrlsource)) {
  auto& list = widget_as<QTreeWidget>();
  list.setHeaderHidden(true);
  list.setRootIsDecorated(false);
  list.setAllColumnsShowFocus(true);
  // This signal also fires when code moves the current item, unlike the combo box's activated,
  // which only the user causes.
  QObject::connect(&list, &QTreeWidget::currentItemChanged, &list, [this] { edited(); });
  QObject::connect(&list, &QTreeWidget::doubleClicked, &list, [this] {
    if (on_double_click) guard(on_double_click);
  });
}

// The tree may still change its current item while it is destroyed, when the lambda's object is
// already partly gone.
ListBox::~ListBox() { widget().blockSignals(true); }

std::optional<std::size_t> ListBox::chosen() const {
  const QModelIndex current = widget_as<QTreeWidget>().currentIndex();
  if (!current.isValid()) return std::nullopt;
  return current.row();
}

void ListBox::show_items() {
  auto& list = widget_as<QTreeWidget>();
  list.clear();
  for (const ListItem& item : items()) {
    const QStringList cells = ui::to_qt(item.text).split('\t');
    // The column count only grows: "a\tb" makes two columns, and later items with one cell leave
    // the second blank.
    list.setColumnCount(std::max(list.columnCount(), static_cast<int>(cells.size())));
    list.addTopLevelItem(new QTreeWidgetItem(cells));
  }
  list.resizeColumnToContents(0);
}

void ListBox::show_chosen(std::optional<std::size_t> position) {
  auto& list = widget_as<QTreeWidget>();
  list.setCurrentItem(position ? list.topLevelItem(static_cast<int>(*position)) : nullptr);
}

ComboBox::ComboBox(const Place& place, std::string ctrlsource)
    : Choice(place, Kind::combo_box, new QComboBox, std::string(), std::move(ctrlsource)) {
  auto& box = widget_as<QComboBox>();
  QObject::connect(&box, &QComboBox::activated, &box, [this] { edited(); });
}

std::optional<std::size_t> ComboBox::chosen() const {
  const int current = widget_as<QComboBox>().currentIndex();
  if (current < 0) return std::nullopt;
  return current;
}

void ComboBox::show_items() {
  auto& box = widget_as<QComboBox>();
  box.clear();
  for (const ListItem& item : items()) box.addItem(ui::to_qt(item.text));
}

void ComboBox::show_chosen(std::optional<std::size_t> position) {
  widget_as<QComboBox>().setCurrentIndex(position ? static_cast<int>(*position) : -1);
}

}  // namespace compras::forms
