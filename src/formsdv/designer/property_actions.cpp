/*
 * Carries out the designer's commands that change a property of the clicked object. Most follow
 * one path: `accepts` checks the kind, a dialog asks for the new value, the live object takes it,
 * and `record` is given a fresh row of the object with the member that changed. The object must
 * therefore be changed before `row_of` reads it. A dialog that is not accepted ends the command
 * before either step. Data sources and event code go through `change` instead, as they work on the
 * table as a whole.
 */
#include <fmt/core.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>

#include "formsdv/controls/colour.h"
#include "formsdv/designer/actions.h"
#include "formsdv/designer/data_sources.h"
#include "formsdv/designer/user_code.h"
#include "formsdv/dialogs/list_dialogs.h"
#include "formsdv/dialogs/text_dialogs.h"
#include "formsdv/dialogs/value_dialogs.h"
#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

using enum Kind;

constexpr std::string_view kNotAContainer = "No es un Contenedor";

// `nullopt` means that the dialog was not accepted, which callers treat as no change; black, a
// valid colour, stays distinct from it.
std::optional<Colour> pick_colour(App& app, Colour initial) {
  QColorDialog picker(unpacked(initial), &window_on_top(app));
  picker.setOption(QColorDialog::DontUseNativeDialog);
  if (app.s.desktop->shell().exec(picker) != QDialog::Accepted) return std::nullopt;
  return packed(picker.selectedColor());
}

std::optional<Font> pick_font(App& app, const QFont& initial) {
  QFontDialog picker(initial, &window_on_top(app));
  picker.setOption(QFontDialog::DontUseNativeDialog);
  if (app.s.desktop->shell().exec(picker) != QDialog::Accepted) return std::nullopt;
  // Family, point size, bold and italic are kept; underline, strikeout and the like, which the
  // dialog also offers, are dropped here. Qt answers -1 as the point size of a font set in pixels.
  const QFont font = picker.selectedFont();
  return Font{font.family().toStdString(), font.pointSize(), font.bold(), font.italic()};
}

std::optional<std::string> ask_text(const Design& design, std::string title, std::string prompt,
                                    std::string initial) {
  FrmDaLiteral dialog(design.form.app, std::move(title), std::move(prompt));
  dialog.Txtboxbase1.set_value(std::move(initial));
  // A text that `design.holds` rejects ends like a cancelled dialog. An empty optional is thus no
  // change, whereas an empty string that is held is a value like any other.
  if (!dialog.run() || !design.holds(dialog.text())) return std::nullopt;
  return dialog.text();
}

// Does not check the kind of object: `colour_container` and `change_back_colour` each do so first,
// with their own lists.
void pick_back_colour(const Design& design, Control& object) {
  const std::optional<Colour> colour = pick_colour(design.form.app, object.backcolor());
  if (!colour) return;
  object.set_backcolor(*colour);
  design.record(row_of(object), &ObjectRow::backcolor);
}

void disable(const Design& design, Control& object) {
  object.set_enabled(false);
  design.record(row_of(object), &ObjectRow::enabled);
}

// It only informs: the user types the source afterwards. It lists what the field may take.
void list_fields(const Design& design, const Field& bound) {
  const Table* table = design.form.saved_table(*bound.parent());
  if (!table) return;
  // The letter is picked by the numeric value of the type, so a type added to or moved in
  // `ColumnType` needs the same change here, or the list shows wrong letters or reads past the
  // end.
  constexpr std::string_view kTypeLetters = "CMINDLG";  // In the order of `ColumnType`.
  std::vector<Values> fields;
  for (const AnyColumn& field : table->columns()) {
    // A refusal means that this field could not take the column, so it is left out. It is the same
    // test that `apply` makes on a row, so the list and the later loading agree.
    if (source_refusal(design.form, *bound.parent(), bound.kind(), bound.ctrlsource,
                       source_of(field))) {
      continue;
    }
    // The name is padded to 15 and the width to 2: a character column "nombre" of width 5 gives
    // "NOMBRE", nine spaces of padding, then " C  5".
    fields.push_back({fmt::format("{:<15} {} {:>2}", upper(field.name()),
                                  kTypeLetters[static_cast<int>(field.type())], field.width())});
  }
  FrmDaLista dialog(design.form.app, fields);
  dialog.set_caption("Campos de " + upper(table->name()));
  // The padding lines up the three parts only in a font whose characters are all equally wide.
  dialog.lstMatriz.widget().setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  if (!dialog.run()) return design.say_cancelled();
  design.form.s.desktop->wait_window(dialog.lstMatriz.text());
}

}  // namespace

void cambia_literal(const Design& design, const Clicked& at) {
  if (!design.accepts(at.object, {form, page, label, button, check_box, column})) return;
  const auto caption =
      ask_text(design, "Cambiar Literal", "Teclee el Literal", at.object.caption());
  if (!caption) return;
  at.object.set_caption(*caption);
  design.record(row_of(at.object), &ObjectRow::caption);
}

void cambia_im(const Design& design, const Clicked& at) {
  if (!design.accepts(at.object, {text_box})) return;
  // The cast relies on `accepts` having let through nothing but a text box.
  auto& box = static_cast<TextBox&>(at.object);
  const auto mask = ask_text(design, "Máscara de Entrada", "Teclee la Máscara", box.inputmask());
  if (!mask) return;
  box.set_inputmask(*mask);
  design.record(row_of(box), &ObjectRow::inputmask);
}

void cambiaposicion(const Design& design, const Clicked& at) {
  // The dialog works on the object itself, so the row read after it has the new bounds.
  if (FrmDaPosicion(at.object).run()) design.record(row_of(at.object), &ObjectRow::bounds);
}

// Copies the place and leaves the width and height of the recorded row alone, where
// `&ObjectRow::bounds` would take all four.
bool cambia_posicion(const Design& design, const Control& object) {
  return design.record(row_of(object), [](ObjectRow& row, const ObjectRow& live) {
    row.bounds.left = live.bounds.left;
    row.bounds.top = live.bounds.top;
  });
}

// The counterpart of `cambia_posicion`: copies the size and leaves the recorded place alone.
bool cambia_tamanio(const Design& design, const Control& object) {
  return design.record(row_of(object), [](ObjectRow& row, const ObjectRow& live) {
    row.bounds.width = live.bounds.width;
    row.bounds.height = live.bounds.height;
  });
}

// Tests no kind of object, unlike `make_inaccessible`, so it also disables those that the latter
// turns down, such as labels and check boxes.
void cambiaaccesible(const Design& design, const Clicked& at) { disable(design, at.object); }

void size_container(const Design& design, const Clicked& at) {
  if (!design.accepts(at.object, {form, page, page_frame, container}, kNotAContainer)) return;
  // A page has no size of its own to change: its frame is what gets the dialog.
  Control& sized = at.object.kind() == page ? *at.object.parent() : at.object;
  if (!FrmDaPosicion(sized).run()) return;
  ObjectRow row = row_of(sized);
  row.name = at.object.name();
  row.class_name = at.object.class_name();
  design.record(row, &ObjectRow::bounds);
}

void colour_container(const Design& design, const Clicked& at) {
  // Page frames are not in this list, though `size_container` takes them.
  if (!design.accepts(at.object, {form, page, container}, kNotAContainer)) return;
  pick_back_colour(design, at.object);
}

void change_font(const Design& design, const Clicked& at) {
  if (!design.accepts(at.object, {label, text_box, edit_box, button})) return;
  // Starts from the font that the widget shows, which a `QFontDialog` can take directly.
  const std::optional<Font> font = pick_font(design.form.app, at.object.widget().font());
  if (!font) return;
  at.object.set_font(*font);
  design.record(row_of(at.object), &ObjectRow::font);
}

void change_text_colour(const Design& design, const Clicked& at) {
  if (!design.accepts(at.object, {label, text_box, edit_box, button})) return;
  const std::optional<Colour> colour = pick_colour(design.form.app, at.object.forecolor());
  if (!colour) return;
  at.object.set_forecolor(*colour);
  design.record(row_of(at.object), &ObjectRow::forecolor);
}

void change_back_colour(const Design& design, const Clicked& at) {
  if (design.accepts(at.object, {label, text_box, edit_box})) pick_back_colour(design, at.object);
}

void change_data_source(const Design& design, const Clicked& at) {
  if (!design.accepts(at.object, {text_box, edit_box, combo_box, list_box})) return;
  auto& field = static_cast<Field&>(at.object);
  // The list comes first because it is a help for the typing that follows in `browse`.
  list_fields(design, field);

  design.change([&](Customisation& col_obj) {
    // Kept as a flag and not as a pointer, because `push_back` may move the rows in memory.
    const bool known = col_obj.find(field.jerarquia());
    if (!known) col_obj.rows.push_back(row_of(field));
    // The position of the field's row, where browsing starts. With three rows and none for the
    // field, its row is added as the fourth and `start` is 3.
    const auto start = static_cast<int>(col_obj.find(field.jerarquia()) - col_obj.rows.data());
    col_obj = design.browse(col_obj, known ? Browsed::all : Browsed::sources, start);
    // `browse` has replaced the rows, so the row is looked up again. If the user removed it, the
    // field keeps the source it had.
    if (const ObjectRow* row = col_obj.find(field.jerarquia())) field.ctrlsource = row->ctrlsource;
  });
  field.refresh();
}

void change_code(const Design& design, const Clicked& at) {
  if (!design.accepts(at.object, {text_box, button})) return;
  std::vector<std::string> methods{at.object.kind() == button ? "CLICK" : "VALID", "REFRESH"};
  // Sorting puts CLICK before REFRESH for a button, and REFRESH before VALID for a text box.
  std::ranges::sort(methods);
  std::vector<Values> items;
  for (const std::string& method : methods) items.push_back({pad_right(method, 17)});

  FrmDaLista dialog(design.form.app, items);
  dialog.set_caption("Programación de Eventos y Métodos");
  dialog.Etqdialog1.set_caption("Seleccione un Método");
  // Code is found through the table, which must therefore exist, even without rows.
  if (dialog.run() && edit_code(design.table, at.object)) design.change([](Customisation&) {});
}

void copy_reference(const Design&, const Clicked& at) {
  const std::string path = at.object.jerarquia();
  // The text starts with the name that `run_code` defines for the form, so it can be pasted into
  // the user's code.
  QApplication::clipboard()->setText("thisform" + ui::to_qt(within_form(path)));
}

void make_inaccessible(const Design& design, const Clicked& at) {
  // Grids are left out, though the grid menu offers this command for them too; columns are
  // accepted.
  if (!design.accepts(at.object, {text_box, edit_box, combo_box, list_box, button, column})) return;
  disable(design, at.object);
}

void make_invisible(const Design& design, const Clicked& at) {
  if (!design.accepts(at.object, {text_box, label, edit_box, combo_box, list_box, button, column}))
    return;
  // Hides the object at once; the recorded row keeps it hidden, and is also what `choose_lost`
  // later lists it from.
  at.object.set_visible(false);
  design.record(row_of(at.object), &ObjectRow::visible);
}

}  // namespace compras::forms
