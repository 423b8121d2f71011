/*
 * Stores what is changed in edit mode in the form's customisation table, and tells the user when
 * something cannot be stored. No copy of the table is held between calls: `change` reads the file,
 * edits the rows and writes them all back, and `record` goes through it. `browse` only checks and
 * answers edited rows; storing them is left to its caller.
 */
#include "formsdv/designer/design.h"

#include <fmt/core.h>

#include <algorithm>

#include "formsdv/designer/data_sources.h"
#include "platform/ui/desktop.h"
#include "platform/values/code_page.h"

namespace compras::forms {

bool Design::change(const std::function<void(Customisation&)>& edit) const {
  std::optional<Customisation> col_obj = dbfset();
  // `usable` reads the table again to learn the reason and show it. A file that does not exist is
  // no obstacle: it reads as an empty table, and the edit starts a new one.
  if (!col_obj) return usable();
  edit(*col_obj);
  col_obj->write(table);
  return true;
}

bool Design::usable() const {
  std::string why;
  if (dbfset(&why)) return true;
  say(unusable_table(table, why) + " Este cambio no se guarda; «Eliminar Todo» la borra.",
      Icon::stop);
  return false;
}

bool Design::record(const ObjectRow& live,
                    const std::function<void(ObjectRow& row, const ObjectRow& live)>& copy) const {
  return change([&](Customisation& col_obj) {
    if (ObjectRow* row = col_obj.find(live.jerarquia)) {
      copy(*row, live);
    } else {
      // A first row takes the whole of `live`, not just what `copy` would take, so its other
      // properties hold the object's present values instead of defaults.
      col_obj.rows.push_back(live);
    }
  });
}

bool Design::holds(std::string_view text) const {
  // "ñ" is in this code page and passes; "Ω" is not and would be named in the message.
  const std::string missing = lacking(text, CodePage::cp1252);
  if (missing.empty()) return true;
  say(fmt::format("La tabla de diseño no puede guardar estos caracteres: {}", missing), Icon::stop);
  return false;
}

Customisation Design::browse(const Customisation& before, Browsed browsed, int start) const {
  Customisation after = forms::browse(form.app, before, browsed, start);
  for (std::size_t k = 0; k < after.rows.size(); ++k) {
    ObjectRow& row = after.rows[k];
    // Joined, so that one message names the missing characters of all the row's texts.
    const std::string typed = row.name + row.class_name + row.caption + row.ctrlsource +
                              row.format + row.inputmask + row.font.name + row.jerarquia;
    if (k < before.rows.size() && !holds(typed)) {
      // The whole row goes back, its numbers and flags included, and its source is not checked
      // further.
      row = before.rows[k];
      continue;
    }
    const auto* field = dynamic_cast<const Field*>(object_at(form, row.jerarquia));
    // A row whose path leads to no field of the open form has no source to check, and stays as
    // typed.
    if (!field || !field->parent()) continue;
    if (const auto refusal = source_refusal(form, *field->parent(), field->kind(),
                                            field->ctrlsource, row.ctrlsource)) {
      say(*refusal, Icon::stop);
      // Only the source is put back, to the one the field has on the screen; the row's other edits
      // stay.
      row.ctrlsource = field->ctrlsource;
    }
  }
  return after;
}

void Design::say_cancelled() const { form.s.desktop->wait_window("Cancelado"); }

std::string unusable_table(const std::filesystem::path& table, std::string_view why) {
  return fmt::format("No se puede usar la tabla de diseño {}: {}.", table.string(), why);
}

bool Design::accepts(const Control& object, std::initializer_list<Kind> kinds,
                     std::string_view refusal) const {
  if (std::ranges::count(kinds, object.kind()) > 0) return true;
  say(refusal, Icon::stop);
  return false;
}

}  // namespace compras::forms
