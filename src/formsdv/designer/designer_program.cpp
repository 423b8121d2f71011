/*
 * Adds the program that lets a user pick a form and change its design. Each form is offered twice,
 * for the user alone and for everybody; the choice becomes a table path, which is put in
 * `app.oEditMode` while the form's own program is run.
 */
#include "formsdv/designer/designer_program.h"

#include "formsdv/base/message_box.h"
#include "formsdv/designer/customisation.h"
#include "formsdv/dialogs/list_dialogs.h"
#include "platform/values/scope_guard.h"
#include "session/program_start.h"

namespace compras::forms {
namespace {

constexpr const char* kTitle = "Diseño de Pantallas";

void design(App& app, const DesignableForm& form, Owner owner) {
  // Rights are asked for only on the table shared by everybody, and both are needed; a user's own
  // table needs none.
  if (owner == Owner::everybody) {
    const Rights rights = rights_in(app.s, form.cPermisoProceso);
    if (!rights.der_permiso || !rights.der_modifica) {
      return message_box(app, "No tiene permiso para modificar la pantalla de todos los usuarios.",
                         kTitle, Icon::information);
    }
  }
  const auto table = customisation_path(app, form.cTablaSet, owner);
  if (!table) {
    return message_box(app, "El código del usuario no sirve como nombre de carpeta.", kTitle,
                       Icon::stop);
  }
  // Has to be a named variable: a temporary would end on this line, before the form's program
  // runs.
  const auto editing = scoped_value(app.oEditMode, EditMode{*table});
  // The form's program must already be registered, as the result of `find` is used unchecked.
  app.s.programs->find(form.program)->run(app.s, {});
}

void choose_and_design(App& app) {
  std::vector<ListItem> items;
  // Two items for each form, the user's first: the arithmetic on `chosen` below depends on this
  // order.
  for (const DesignableForm& form : app.designable_forms) {
    items.push_back({form.caption + "\tsólo para " + app.s.usuario_actual});
    items.push_back({form.caption + "\tpor defecto, para todos los usuarios"});
  }
  FrmDaLista dialog(app);
  dialog.set_caption(kTitle);
  dialog.Etqdialog1.set_caption("Seleccione la Pantalla");
  dialog.set_size(480, 300);
  dialog.lstMatriz.set_items(std::move(items));
  if (!dialog.run() || !dialog.lstMatriz.chosen()) return;

  const std::size_t chosen = *dialog.lstMatriz.chosen();
  // Item 5, for example, is form 2 counting from 0, and being odd, the table for everybody.
  design(app, app.designable_forms[chosen / 2], chosen % 2 == 0 ? Owner::user : Owner::everybody);
}

}  // namespace

void add_designer_programs(Programs& programs, App& app) {
  // `app` is captured by reference, so it must outlive the registered program.
  programs.add(
      {"DISENO", "\\<Utilidades", "\\<Diseño de pantallas", [&app](Session&, const Values&) {
         choose_and_design(app);
         return Values{};
       }});
}

}  // namespace compras::forms
