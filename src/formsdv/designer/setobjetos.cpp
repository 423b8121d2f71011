/*
 * Applies a design table to a form that is being opened. `table_for` finds the table,
 * `apply_table` gives its rows to the form's objects, and `attach_code` then links the user's code
 * to each control. In edit mode the table is the one being designed, and the form is finally
 * handed to the designer. A table that cannot be read is reported and the form still opens.
 */
#include "formsdv/designer/setobjetos.h"

#include <fmt/core.h>

#include "formsdv/designer/design.h"
#include "formsdv/designer/design_mouse.h"
#include "formsdv/designer/object_rows.h"
#include "formsdv/designer/user_code.h"

namespace compras::forms {
namespace {

std::filesystem::path table_for(const App& app, std::string_view cTablaSet) {
  // In edit mode the path is answered without looking for the file, so it may name a table not yet
  // written. Otherwise the user's own table wins over everybody's, and only a file that exists
  // counts.
  if (app.oEditMode) {
    const std::filesystem::path& designed = app.oEditMode->cFicheroSet;
    return designed.empty() ? designed : customisation_file(designed);
  }
  for (const Owner owner : {Owner::user, Owner::everybody}) {
    const auto path = customisation_path(app, cTablaSet, owner);
    if (const auto file = path ? find_file(customisation_file(*path)) : std::nullopt) return *file;
  }
  return {};
}

// What cannot be applied is told, once for the table and once for each row left out.
void apply_table(Form& form, const std::filesystem::path& table) {
  std::string why;
  const std::optional<Customisation> customisation = Customisation::read(table, form.name(), &why);
  const auto tell = [&](const std::string& text) {
    message_box(form.app, text, "Diseño", Icon::exclamation);
  };
  if (!customisation) {
    return tell(unusable_table(table, why) + " La pantalla se muestra con su diseño por defecto.");
  }
  // Rows are applied in table order, so the row of an added page must come before those of the
  // objects in it, whose creation needs their parent. Messages count rows from 1: index 0 is told
  // as row 1.
  for (std::size_t k = 0; k < customisation->rows.size(); ++k) {
    if (const auto refusal = apply(form, customisation->rows[k])) {
      tell(fmt::format("La fila {} de la tabla de diseño {} no se aplica: {}.", k + 1,
                       table.string(), *refusal));
    }
  }
  // The designer keeps them, hidden, where they can be brought back.
  if (!form.app.oEditMode) remove_hidden_columns(form, *customisation);
}

}  // namespace

std::string setobjetos(Form& form, std::string_view cTablaSet) {
  const std::filesystem::path table = table_for(form.app, cTablaSet);
  if (form.app.oEditMode) form.set_sizable();
  if (table.empty()) return {};

  apply_table(form, table);
  // Runs after the rows are applied, so that the controls they created are among the descendants
  // and get their code too.
  for (Control* control : form.descendants()) attach_code(table, *control);
  if (form.app.oEditMode) start_designing({form, table, *form.app.oEditMode});
  return table.string();
}

}  // namespace compras::forms
