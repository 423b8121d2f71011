/*
 * Refreshes the station's row, reads its password and compares it with what the user types.
 */
#include "formsdv/passwrd.h"

#include "formsdv/base/message_box.h"
#include "formsdv/dialogs/text_dialogs.h"
#include "mirror/cache.h"
#include "platform/values/text.h"
#include "schema/administration.h"

namespace compras::forms {

bool passwrd(App& app, std::string_view station) {
  using schema::estacion;
  const Condition key = estacion.empresa == app.s.empresa_actual && estacion.codigo == station;
  Cursor row(app.s.db, estacion);
  // The refresh must come before the search, which looks at the local table. A failed refresh or
  // an unknown station ends here without asking.
  if (!refresh_rows(app.s, estacion, key) || !row.find(key)) return false;
  const std::string password = row[estacion.cpsswcont];

  constexpr const char* kTitle = "Valores Contadores";
  FrmDaLiteral dialog(app, kTitle, "Teclee la Contraseña");
  dialog.Txtboxbase1.hide_typing();
  if (!dialog.run()) return false;
  // Spaces at either end do not count on either side.
  if (trim(dialog.text()) == trim(password)) return true;
  message_box(app, "Contraseña incorrecta.", kTitle, Icon::exclamation);
  return false;
}

}  // namespace compras::forms
