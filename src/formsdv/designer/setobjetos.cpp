#include "formsdv/designer/setobjetos.h"

#include "formsdv/designer/design_mouse.h"
#include "formsdv/designer/object_rows.h"
#include "formsdv/designer/user_code.h"

namespace compras::forms {
namespace {

std::filesystem::path table_for(const App& app, std::string_view cTablaSet) {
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

}  // namespace

std::string setobjetos(Form& form, std::string_view cTablaSet) {
  const std::filesystem::path table = table_for(form.app, cTablaSet);
  if (form.app.oEditMode) form.set_sizable();
  if (table.empty()) return {};

  if (const auto customisation = Customisation::read(table)) {
    for (const ObjectRow& row : customisation->rows) apply(form, row);
  }
  for (Control* control : form.descendants()) attach_code(table, *control);
  if (form.app.oEditMode) start_designing({form, table, *form.app.oEditMode});
  return table.string();
}

}  // namespace compras::forms
