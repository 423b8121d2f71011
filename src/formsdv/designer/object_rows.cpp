/*
 * Translates between live controls and the rows that describe them, in both directions. `row_of`
 * reads a control into a row; `apply` finds the control by its path, or creates it, checks its
 * data source and then sets its properties. `object_at` resolves the paths for both finding and
 * creating, and `kClasses` decides what may be created and where. What one direction encodes the
 * other must decode, as with the tab index and the background, so the two have to be changed
 * together.
 */
#include "formsdv/designer/object_rows.h"

#include <algorithm>

#include "formsdv/controls/check_box.h"
#include "formsdv/controls/grid.h"
#include "formsdv/controls/label.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/controls/text_box.h"
#include "formsdv/designer/data_sources.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

// `Kind::container` as a home stands for a form or a page, as `add_object` translates both to it.
// The other homes are compared with the parent's kind as it is.
struct ObjectClass {
  std::string_view name;
  Kind home;  // The kind of container that it goes into.
  Control& (*add)(Container& parent, std::string name, Rect bounds);
};

// Gives the typed `Container::add` one common signature, so that the table can hold a plain
// function pointer for each class.
template <typename T>
Control& add_one(Container& parent, std::string name, Rect bounds) {
  return parent.add<T>(std::move(name), bounds);
}

constexpr ObjectClass kClasses[] = {
    {"label", Kind::container, add_one<Label>},
    {"textbox", Kind::container, add_one<TextBox>},
    {"editbox", Kind::container, add_one<EditBox>},
    {"checkbox", Kind::container, add_one<CheckBox>},
    {"commandbutton", Kind::container, add_one<Button>},
    {"pageframe", Kind::container, add_one<PageFrame>},
    {"page", Kind::page_frame, add_one<Page>},
    {"column", Kind::grid, add_one<GridColumn>},
};

// Only the name looked for is put in lower case, so the names in `kClasses` must be written in
// lower case to be found.
const ObjectClass* find_class(std::string_view name) {
  const auto* found = std::ranges::find(kClasses, lower(name), &ObjectClass::name);
  return found == std::end(kClasses) ? nullptr : found;
}

bool has_tab_stop(const Control& control) {
  return dynamic_cast<const Field*>(&control) || control.kind() == Kind::button ||
         control.kind() == Kind::grid;
}

// A button's row has no background, only a 0 that would paint it black. What shows the colour
// behind it keeps none, so that it follows its container's.
Colour background_of(const Control& control) {
  if (control.kind() == Kind::button) return 0;
  return control.has_backcolor() ? control.backcolor() : kNoBackcolor;
}

// For "frm.page1.x", the parent is the object at "frm.page1" and the last part, "x", must equal
// the row's name, whatever the case. A path without a dot does not get here from `apply`, since
// `object_at` answers the form itself for it.
Control* create(Form& form, const ObjectRow& row) {
  const std::string_view path = row.jerarquia;
  const std::size_t dot = path.rfind('.');
  auto* parent = dynamic_cast<Container*>(object_at(form, path.substr(0, dot)));
  // Only what a user added is made: an object of the form's own that it lacks belongs to another.
  if (!parent || !is_added(row.name) || lower(path.substr(dot + 1)) != lower(row.name)) {
    return nullptr;
  }
  return add_object(*parent, row.class_name, row.name, row.bounds);
}

void apply_input(Control& target, const ObjectRow& row) {
  if (auto* column = dynamic_cast<GridColumn*>(&target)) column->ctrlsource = row.ctrlsource;
  if (auto* field = dynamic_cast<Field*>(&target)) field->ctrlsource = row.ctrlsource;
  if (auto* edit = dynamic_cast<EditBox*>(&target)) edit->maxlength = row.maxlength;
  if (auto* box = dynamic_cast<TextBox*>(&target)) {
    box->set_maxlength(row.maxlength);
    box->set_format(row.format);
    box->set_inputmask(row.inputmask);
  }
}

// For a control with a tab stop, 0 means that the stop is off, and its old index is kept; any
// other number turns the stop on and becomes the index. For a control without one, such as a
// label, 0 is an ordinary index and is stored. `row_of` writes the same convention.
void apply_tab_order(Control& target, int tabindex) {
  if (target.kind() == Kind::page || target.kind() == Kind::form) return;
  if (has_tab_stop(target)) target.tab_stop = tabindex != 0;
  if (tabindex != 0 || !has_tab_stop(target)) target.tab_index = tabindex;
}

}  // namespace

std::string source_of(const AnyColumn& column) {
  return column.table().name() + "." + column.name();
}

ObjectRow row_of(const Control& control) {
  // A page takes its bounds, visibility and tab order from the frame around it, while its name,
  // class, caption, colours and path are its own.
  const Control& frame = control.kind() == Kind::page ? *control.parent() : control;
  ObjectRow row{.name = control.name(),
                .class_name = std::string(control.class_name()),
                .bounds = frame.bounds(),
                .caption = control.caption(),
                .visible = frame.visible(),
                .enabled = control.enabled(),
                .tabindex = has_tab_stop(frame) && !frame.tab_stop ? 0 : frame.tab_index,
                .font = control.font(),
                .forecolor = control.forecolor(),
                .backcolor = background_of(control),
                .jerarquia = control.jerarquia()};
  if (auto* column = dynamic_cast<const GridColumn*>(&control)) row.ctrlsource = column->ctrlsource;
  if (auto* field = dynamic_cast<const Field*>(&control)) row.ctrlsource = field->ctrlsource;
  if (auto* edit = dynamic_cast<const EditBox*>(&control)) row.maxlength = edit->maxlength;
  if (auto* box = dynamic_cast<const TextBox*>(&control)) {
    row.format = box->format();
    row.inputmask = box->inputmask();
    row.maxlength = box->maxlength();
  }
  return row;
}

void remove_hidden_columns(Form& form, const Customisation& customisation) {
  for (const ObjectRow& row : customisation.rows) {
    // Both the row and the live column must be hidden. The column is looked up again for each row,
    // so a second row for a column already taken out finds nothing, or a column that is checked in
    // its turn.
    Control* column = row.visible ? nullptr : object_at(form, row.jerarquia);
    if (column && column->kind() == Kind::column && !column->visible()) {
      column->parent()->remove(*column);
    }
  }
}

// The first name, the form's, is skipped, so "a.page1.x" and "b.page1.x" lead to the same object.
// A step that fails leaves null, the cast of null gives null again, and the walk ends with null.
Control* object_at(Form& form, std::string_view jerarquia) {
  const std::vector<std::string_view> names = split(jerarquia, '.');
  Control* object = &form;
  for (std::size_t k = 1; k < names.size(); ++k) {
    const auto* container = dynamic_cast<Container*>(object);
    object = container ? container->member(names[k]) : nullptr;
  }
  return object;
}

// A label asked for in a page matches, as the page counts as `Kind::container`; a column asked for
// there does not, as its home is a grid. Both tests come before anything is added, so a null
// answer leaves the parent as it was.
Control* add_object(Container& parent, std::string_view class_name, std::string name, Rect bounds) {
  const bool panel = parent.kind() == Kind::form || parent.kind() == Kind::page;
  const ObjectClass* object_class = find_class(class_name);
  if (!object_class || object_class->home != (panel ? Kind::container : parent.kind())) {
    return nullptr;
  }
  return &object_class->add(parent, std::move(name), bounds);
}

std::optional<std::string> apply(Form& form, const ObjectRow& row) {
  // All the checks come before the first property is set, so a row that is skipped or refused
  // changes nothing on the form. `nullopt` covers both a row applied and one skipped without a
  // reason.
  if (!is_dotted_name(row.jerarquia)) return std::nullopt;
  if (!row.ctrlsource.empty() && !is_dotted_name(row.ctrlsource)) return std::nullopt;
  Control* target = object_at(form, row.jerarquia);
  const bool created = !target;
  if (!target) target = create(form, row);
  if (!target) return std::nullopt;
  // A class outside `kClasses`, such as the form's own, is accepted when the object found has that
  // same class.
  if (!find_class(row.class_name) && lower(row.class_name) != target->class_name()) {
    return std::nullopt;
  }
  if (const auto* field = dynamic_cast<const Field*>(target)) {
    auto refusal =
        source_refusal(form, *field->parent(), field->kind(), field->ctrlsource, row.ctrlsource);
    // The object was made just for this row, so a refused source takes it away again; one that was
    // there before stays.
    if (refusal && created) target->parent()->remove(*target);
    if (refusal) return refusal;
  }

  apply_input(*target, row);
  target->set_bounds(row.bounds);
  target->set_caption(row.caption);
  // The row's `visible` and `enabled` are not given to the form itself, so a row cannot hide or
  // disable the whole screen.
  if (target != &form) {
    target->set_visible(row.visible);
    target->set_enabled(row.enabled);
  }
  apply_tab_order(*target, row.tabindex);
  target->set_font(row.font);
  target->set_forecolor(row.forecolor);
  // A row with `kNoBackcolor` leaves the control's background untouched, and a button's stored 0
  // is ignored; `background_of` writes both values.
  if (target->kind() != Kind::button && row.backcolor != kNoBackcolor) {
    target->set_backcolor(row.backcolor);
  }
  return std::nullopt;
}

}  // namespace compras::forms
