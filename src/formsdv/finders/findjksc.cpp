/*
 * Searches a table by what the user types in a grid. Each key changes `typed_`, from which
 * `search` builds an index key to move `view_`, a cursor of its own in the order of the index, and
 * the grid is filled from there. The caller's cursor, `table_`, follows the grid's current row,
 * and `choose` takes the result from it. The columns must be collected before the first rows are
 * loaded, since the rows are made from them.
 */
#include "formsdv/finders/findjksc.h"

#include <QKeyEvent>

#include "formsdv/base/message_box.h"
#include "formsdv/finders/key_text.h"
#include "formsdv/finders/table_rows.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

constexpr int kMemoCharacters = 15;

// "2,3,10" gives three numbers, while "234" gives 2, 3 and 4, so a number above 9 needs a comma in
// the list. The results are views into `list`, which must outlive them.
std::vector<std::string_view> field_numbers(std::string_view list) {
  if (list.find(',') != std::string_view::npos) return split(list, ',');
  std::vector<std::string_view> digits;
  for (std::size_t k = 0; k < list.size(); ++k) digits.push_back(list.substr(k, 1));
  return digits;
}

// The columns that the filter or the company settle, and then what was typed.
Values search_key(const Session& s, const Cursor& view, std::string_view typed) {
  // The view must have an order; `key_press` sees to that before any search.
  const Index& index = *view.order();
  Values key;
  for (const AnyColumn& column : index.columns()) {
    // With an index on company, state and name, and a filter that pins the state to "A", typing
    // "ma" gives the current company, "A" and "ma". The key stops at the first column left free.
    if (const Value* pinned = view.filter().pinned_value(column)) {
      key.push_back(*pinned);
    } else if (key.empty() && begins_with_company(index)) {
      key.emplace_back(s.empresa_actual);
    } else {
      key.push_back(key_value(column, typed));
      break;
    }
  }
  return key;
}

}  // namespace

std::unique_ptr<FindJksc> FindJksc::create(App& app, const Arguments& arguments) {
  if (arguments.tcAlias) return std::unique_ptr<FindJksc>(new FindJksc(app, arguments));
  message_box(app, "No se ha especificado una tabla", app.s.sys_apli, Icon::none);
  return nullptr;
}

FindJksc::FindJksc(App& app, const Arguments& arguments)
    : Finder(app, "findjksc", "Grdincgrid1", 15),
      table_(*arguments.tcAlias),
      view_(table_),
      typed_label_(add<Label>("lblBuscado", {15, kButtonsTop, 400, 30})) {
  set_caption("Para buscar situese en el campo y teclee las priemras letras");
  uRetVal = RecordId{0};
  add_columns(arguments);

  if (arguments.tnRegNo != 0) table_.go_to(arguments.tnRegNo);
  // Read after the move, so it holds the record on which the cursor really stands.
  nRegInic = table_.record();
  if (const Index* tag = table_.table().find_index(arguments.tcTag)) view_.set_order(tag);
  // The starting record may lie outside the view, which then opens on its first row.
  if (!view_.go_to(nRegInic)) view_.first();
  grid.set_rows(local_rows(view_, columns_));
  grid.on_row_change = [this] {
    // A move to another row ends the search, so the next letter starts a new one.
    typed_.clear();
    follow_grid();
  };
}

void FindJksc::add_columns(const Arguments& arguments) {
  const ColumnList& fields = table_.table().columns();
  const std::vector<std::string_view> numbers = field_numbers(arguments.tcCampos);
  const bool commas = arguments.tcCampos.find(',') != std::string::npos;
  // A list with commas sets the count itself and `tnNoCampos` is ignored; "2345" needs
  // `tnNoCampos` to say how many.
  Int count = commas ? std::ssize(numbers) : arguments.tnNoCampos;
  if (count <= 0) {
    message_box(app, "No se han pasado el número de columnas", "Error en el Parametro",
                Icon::exclamation);
    count = std::ssize(fields);
  }
  for (Int k = 0; k < count; ++k) {
    // A column that the list says nothing of shows the field of its own number.
    const Decimal number = k < std::ssize(numbers) ? Decimal::leading_number(numbers[k]) : k + 1;
    if (number < 1 || number > fields.size()) continue;
    const AnyColumn& field = fields[number.to_int() - 1];
    if (field.type() != ColumnType::blob) columns_.push_back(field);

    const bool memo = field.type() == ColumnType::memo;
    const int width = memo ? kMemoCharacters : field.picture().width();
    GridColumn& column = add_column(field, field.name(), std::max(width, text_width(field.name())));
    if (memo) column.shown_characters = kMemoCharacters;
  }
}

bool FindJksc::key_press(const QKeyEvent& key) {
  if (active_control() != &grid || !view_.order()) return false;
  if (key.key() == Qt::Key_Backspace) {
    // With nothing typed the length stays at 0 instead of going below it, and the search runs with
    // an empty text.
    typed_ = std::string(left(typed_, std::max(text_width(typed_) - 1, 0)));
  } else if (!key.text().isEmpty() && key.text().front().isPrint()) {
    typed_ += key.text().toStdString();
  } else {
    return false;
  }
  search();
  return true;
}

void FindJksc::search() {
  // Codes are kept in capitals, and people type without them.
  const auto seek = [this](const std::string& text) {
    // The seek also stops at the next key when none matches: "ma" may land on "mesa". The
    // comparison with the last part of the key tells a real match from that.
    const Values key = search_key(s, view_, text);
    return view_.seek(key, Cursor::Seek::at_or_after) &&
           as<std::string>(view_.key()[key.size() - 1]).starts_with(text);
  };
  // The capitals are tried only after the text as typed has failed. If both fail, the view stays
  // where the second seek left it.
  if (!seek(typed_)) seek(upper(typed_));
  // Past the last key there are no rows to show from, so the grid keeps those it has.
  if (!view_.at_end()) grid.set_rows(local_rows(view_, columns_));
  follow_grid();
}

void FindJksc::follow_grid() {
  typed_label_.set_caption(typed_);
  // The last value of a row is its record number, which the caller's cursor goes to.
  if (const Values* row = grid.current()) table_.go_to(as<RecordId>(row->back()));
}

void FindJksc::choose() {
  // Brings `table_` to the current row before its number is read; a grid without a current row
  // gives 0.
  follow_grid();
  uRetVal = grid.current() ? table_.record() : 0;
}

}  // namespace compras::forms
