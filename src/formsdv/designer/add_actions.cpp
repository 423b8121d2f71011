/*
 * Adds fields, pages, labels, buttons and grid columns to a live form, starting from the clicked
 * object. The actions ask the user what to add, and a cancelled dialog ends them with nothing
 * changed. The choice goes to add_recorded(), which creates the object, applies its caption and
 * data source, and only then adds its row to the customisation, so that a refused object is not
 * recorded.
 */
#include <QRandomGenerator>

#include "formsdv/controls/grid.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/designer/actions.h"
#include "formsdv/dialogs/list_dialogs.h"
#include "formsdv/dialogs/text_dialogs.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

constexpr int kCharacterWidth = 8;

// "_", the initial of the class and ten characters that no other object of any form has, since
// they name the file of its code.
std::string new_name(std::string_view class_name) {
  constexpr std::string_view kCharacters = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Two leading characters and ten random ones make the 12 at which the loop stops; bounded(36)
  // matches the length of kCharacters. The class name must not be empty, since front() reads its
  // first character.
  std::string name{'_', class_name.front()};
  while (name.size() < 12) name += kCharacters[QRandomGenerator::global()->bounded(36)];
  return name;
}

// Where a new object lies inside its container, as near the click as it can: one larger than
// the container starts at its edge. A grid's columns and a frame's pages are placed by their
// owners.
Rect within(const Container& parent, Rect bounds) {
  if (parent.kind() == Kind::grid || parent.kind() == Kind::page_frame) return bounds;
  const QSize room = parent.canvas().size();
  // With room for 400 and a width of 100, a click at 350 gives 300. With a width of 500 the upper
  // limit would be -100; max() raises it to 0, because std::clamp needs its limits in order.
  bounds.left = std::clamp(bounds.left, 0, std::max(room.width() - bounds.width, 0));
  bounds.top = std::clamp(bounds.top, 0, std::max(room.height() - bounds.height, 0));
  return bounds;
}

// Null, after saying so, when the container does not take an object of that class.
Control* add_recorded(const Design& design, Container& parent, std::string_view class_name,
                      Rect bounds, std::string caption, std::string ctrlsource = {}) {
  Control* added = add_object(parent, class_name, new_name(class_name), within(parent, bounds));
  if (!added) {
    design.say("No se puede añadir este objeto aquí", Icon::stop);
    return nullptr;
  }
  ObjectRow row = row_of(*added);
  row.caption = std::move(caption);
  row.ctrlsource = std::move(ctrlsource);
  // The object is already on the form by now, so a refusal has to take it off again; otherwise it
  // would stay there with no row to record it.
  if (const auto refusal = apply(design.form, row)) {
    parent.remove(*added);
    design.say(*refusal, Icon::stop);
    return nullptr;
  }
  added->refresh();
  design.change([&](Customisation& col_obj) { col_obj.rows.push_back(row); });
  return added;
}

// The cast is unchecked: the clicked object must be a container.
Container& container_of(const Clicked& at) { return static_cast<Container&>(at.object); }

// A page frame holds pages and nothing else, even while it has none.
bool takes_controls(const Design& design, const Clicked& at) {
  if (at.object.kind() != Kind::page_frame) return true;
  design.say("En un Marco de Páginas sólo se pueden añadir Páginas", Icon::stop);
  return false;
}

// Ten characters give 96; three give 40, raised to 50; forty give 336, cut to 320.
int width_for(int characters) { return std::clamp(characters * kCharacterWidth + 16, 50, 320); }

std::optional<std::string> ask_caption(const Design& design, std::string title) {
  FrmDaLiteral dialog(design.form.app, std::move(title), "Teclee el Literal");
  // Cancelling, a blank text and one that holds() rejects all give the same empty result, on which
  // the callers simply stop.
  if (!dialog.run() || is_blank(dialog.text()) || !design.holds(dialog.text())) return std::nullopt;
  return dialog.text();
}

std::optional<std::string> ask_field(const Design& design, std::string title,
                                     const std::vector<Values>& fields) {
  FrmDaLista dialog(design.form.app, fields);
  dialog.set_caption(std::move(title));
  dialog.Etqdialog1.set_caption("Seleccione el Campo");
  if (!dialog.run() || !dialog.lstMatriz.chosen()) return std::nullopt;
  return dialog.lstMatriz.text();
}

// A page leads to the frame that owns it, so a click on a page adds a sibling and not a nested
// frame. Elsewhere the first frame among the direct members is taken; deeper ones are not
// searched. On null, add_page() creates a frame.
PageFrame* frame_for(Container& container) {
  if (container.kind() == Kind::page_frame) return static_cast<PageFrame*>(&container);
  if (container.kind() == Kind::page) return static_cast<PageFrame*>(container.parent());
  for (Control* member : container.members()) {
    if (auto* frame = dynamic_cast<PageFrame*>(member)) return frame;
  }
  return nullptr;
}

}  // namespace

void addcampo(const Design& design, const Clicked& at) {
  if (!takes_controls(design, at)) return;
  const Table* table = design.form.main_table();
  if (!table) return design.say("Esta pantalla no tiene campos que añadir", Icon::information);
  std::vector<Values> fields;
  for (const AnyColumn& column : table->columns()) {
    // Typing into a key would move the record, from under what refers to it.
    if (column.type() == ColumnType::blob || design.form.is_key(source_of(column))) continue;
    fields.push_back({column.name()});
  }
  std::ranges::sort(fields, {}, [](const Values& row) { return as<std::string>(row[0]); });
  const std::optional<std::string> name = ask_field(design, "Añadir Campo", fields);
  if (!name) return;

  const AnyColumn& column = *table->find_column(*name);
  const auto add = [&](std::string_view class_name, int width, int height, std::string caption) {
    add_recorded(design, container_of(at), class_name, {at.x, at.y, width, height},
                 std::move(caption), source_of(column));
  };
  if (column.type() == ColumnType::memo) return add("editbox", 280, 90, "");
  // A checkbox gets the field's name as its caption; the other two kinds of control are added
  // without one.
  if (column.type() == ColumnType::logical) return add("checkbox", 150, Rect::kRowHeight, *name);
  const int characters = column.type() == ColumnType::date ? 10 : column.picture().width();
  add("textbox", width_for(characters), Rect::kRowHeight, "");
}

void add_page(const Design& design, const Clicked& at) {
  const std::optional<std::string> caption = ask_caption(design, "Añadir Página");
  if (!caption) return;
  auto* frame = frame_for(container_of(at));
  if (!frame) {
    frame = static_cast<PageFrame*>(
        add_recorded(design, container_of(at), "pageframe", {at.x, at.y, 300, 150}, ""));
  }
  // The frame is null when the container refused a new one. The count is read after the page has
  // been added, so it includes that page and selects it.
  if (frame && add_recorded(design, *frame, "page", {}, *caption)) {
    frame->set_active_page(frame->page_count());
  }
}

void add_literal(const Design& design, const Clicked& at) {
  if (!takes_controls(design, at)) return;
  const std::optional<std::string> caption = ask_caption(design, "Añadir Literal");
  if (!caption) return;
  add_recorded(design, container_of(at), "label", {at.x, at.y, width_for(text_width(*caption))},
               *caption);
}

void add_boton(const Design& design, const Clicked& at) {
  if (!takes_controls(design, at)) return;
  const std::optional<std::string> caption = ask_caption(design, "Añadir Botón");
  if (!caption) return;
  add_recorded(design, container_of(at), "commandbutton",
               {at.x, at.y, width_for(text_width(*caption) + 2), 28}, *caption);
}

void add_columna(const Design& design, const Clicked& at) {
  // When the clicked object is not the grid itself, its parent must be, as the cast is unchecked.
  auto& grid = static_cast<Grid&>(at.object.kind() == Kind::grid ? at.object : *at.object.parent());
  std::vector<Values> fields;
  for (const RowSource::Field& field : grid.fields()) {
    // A cell shows one line of text; notes, pictures and sounds have windows of their own.
    if (field.type != ColumnType::memo && field.type != ColumnType::blob) {
      fields.push_back({field.name});
    }
  }
  const std::optional<std::string> name = ask_field(design, "Añadir Columna", fields);
  // The field's name serves both as the caption and as the data source.
  if (name) add_recorded(design, grid, "column", {}, *name, *name);
}

}  // namespace compras::forms
