/*
 * Settles who is working and in which company, and leaves both in the session. `sign_in` comes
 * first, because `choose_company` and `change_password` look up `s.usuario_actual`. A successful
 * lookup leaves its row current in the session's cursor, and the reads of `s.cursor(usuario)`
 * depend on that. Both password dialogs go through `ask_until`, with a callback that judges the
 * variables the fields are bound to.
 */
#include "host/sign_in.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "context/suite.h"
#include "host/password.h"
#include "platform/ui/window.h"
#include "platform/values/text.h"
#include "schema/administration.h"
#include "schema/company.h"
#include "session/eje_sql.h"
#include "session/lookups.h"
#include "session/mirrored_row.h"
#include "session/user_action.h"

namespace compras {
namespace {

using schema::usuario;

constexpr std::string_view kRefused = "Usuario o clave incorrectos";

/// A code given at start is taken as it was given: a lookup would cut one that is too long to the
/// code of another user or company.
bool fits(Session& s, const TextColumn& column, std::string_view code, std::string_view what) {
  if (text_width(code) <= column.width()) return true;
  f_error(s, fmt::format("No existe {} {}: sus códigos tienen como mucho {} caracteres", what, code,
                         column.width()));
  return false;
}

/// The code of a table's only row; empty when it has more, or none.
std::string only_code(Session& s, std::string_view lowest_and_highest) {
  const sql::Result codes = eje_sql(s, lowest_and_highest);
  // Equal lowest and highest codes mean that there is a single one: "ANA" and "ANA" give "ANA",
  // while "ANA" and "LUIS" give an empty code. A failed query also gives an empty code, so callers
  // go on to ask.
  const bool one = codes && !codes.rows.empty() && codes.rows[0][0] == codes.rows[0][1];
  return one ? as<std::string>(codes.scalar()) : "";
}

ui::Field password_field(std::string name, std::string& password) {
  return {.name = std::move(name),
          .value = password,
          .picture = Picture::text(100),
          .width = 20,
          .password = true};
}

/// A dialog that ends when Enter in its last field, or its button, finds `accept` satisfied.
bool ask_until(Session& s, std::string title, ui::Grid fields, const std::function<bool()>& accept,
               const std::string& retry_in) {
  ui::Window window(*s.desktop);
  bool accepted = false;
  // Enter and the button share this. A refused attempt keeps the window open with the focus on
  // `retry_in`; leaving without an accepted attempt answers false.
  const auto attempt = [&] {
    accepted = accept();
    accepted ? window.close() : window.focus(retry_in);
  };
  window.run({.title = std::move(title),
              .body = ui::Column{
                  std::move(fields), ui::Trigger{"aceptar", attempt},
                  ui::Row{ui::Stretch{}, ui::Button{"ok", "Aceptar", "ok.bmp", {}, {}, attempt},
                          ui::cancel_button()}}});
  return accepted;
}

// Takes the code by reference, so that the caller gets the user typed here. A code that is already
// known is shown but cannot be edited, and a refusal then returns to the password.
bool ask_credentials(Session& s, std::string& code) {
  const bool ask_user = code.empty();
  std::string password;
  const auto recognised = [&] {
    // Looked up on each attempt, as the user may have been retyped since the last one.
    const Lookup user = ok_usu(s, code);
    const std::string hash = s.cursor(usuario)[usuario.clave_hash];
    if (user == Lookup::found && (hash.empty() || password_matches(password, hash))) return true;
    // An unknown user and a wrong password get the same words. A failed lookup says nothing about
    // either, so it is not reported as a refusal.
    if (user != Lookup::failed) f_error(s, kRefused);
    password.clear();
    return false;
  };
  const ui::Grid fields{
      {"Usuario:",
       ui::Field{.name = "usuario", .value = code, .picture = "@!T XXX", .enabled = ask_user}},
      {"Clave:", password_field("clave", password)}};
  return ask_until(s, "Identificación", fields, recognised, ask_user ? "usuario" : "clave");
}

bool update_user(Session& s, const Assignments& values) {
  return perform(s, {.write = [&] {
                   // Looking the user up again inside the write puts the cursor on the row of
                   // whoever signed in, wherever it was before.
                   const Lookup user = ok_usu(s, s.usuario_actual);
                   return answered(s, user) && user == Lookup::found &&
                          update_row(s, s.cursor(usuario), values, "Error salvando el usuario");
                 }});
}

}  // namespace

bool sign_in(Session& s, std::string code) {
  if (code.empty()) code = only_code(s, "SELECT MIN(usuario),MAX(usuario) FROM usuario");
  if (!fits(s, usuario.usuario, code, "el usuario")) return false;
  if (!code.empty() && ok_usu(s, code, "No existe el usuario " + code) != Lookup::found)
    return false;
  // The hash can be read here because a code that is not empty has just been found above; an empty
  // code stops the condition before the cursor is touched.
  const bool must_ask = code.empty() || !s.cursor(usuario)[usuario.clave_hash].empty();
  if (must_ask && !ask_credentials(s, code)) return false;

  // Set only after every check has passed, so a refused sign-in leaves these fields as they were.
  s.usuario_actual = s.clave_usuario = code;
  s.sys_n_usu = s.cursor(usuario)[usuario.nombre];
  // Only a mark for the other users: not being able to leave it keeps nobody out.
  static_cast<void>(mark_in_use(s, true));
  return true;
}

bool choose_company(Session& s, std::string empresa) {
  if (!fits(s, schema::empresa.empresa, empresa, "la empresa")) return false;
  if (ok_usu(s, s.usuario_actual) != Lookup::found) return false;
  const std::string allowed = s.cursor(usuario)[usuario.emp_entrar];
  // The order of preference is the company given, the one the user is restricted to, the only one
  // there is, and last the user's choice. With "02" allowed, an empty code becomes "02" and "01"
  // is refused.
  if (empresa.empty()) empresa = allowed;
  if (!allowed.empty() && empresa != allowed) {
    f_error(s, "El usuario no puede entrar en la empresa " + empresa);
    return false;
  }
  if (empresa.empty()) empresa = only_code(s, "SELECT MIN(empresa),MAX(empresa) FROM empresa");
  s.empresa_actual = empresa;
  // The choice comes back in `s.empresa_actual`, which is why the final check reads the session
  // and not the local variable.
  if (empresa.empty()) s.suite->coge_emp(s);
  return ok_emp(s, s.empresa_actual, "!No existe la empresa sobre la que trabajar!") ==
         Lookup::found;
}

void change_password(Session& s) {
  std::string password;
  std::string again;
  const auto agree = [&] {
    if (password != again) f_error(s, "Las dos claves no coinciden");
    return password == again;
  };
  const ui::Grid fields{{"Clave nueva:", password_field("clave", password)},
                        {"Repítala:", password_field("repetida", again)}};
  if (ask_until(s, "Cambio de clave", fields, agree, "clave") &&
      update_user(s, {usuario.clave_hash = password.empty() ? "" : hash_password(password)})) {
    f_error(s, "Clave cambiada");
  }
}

}  // namespace compras
