/*
 * Answers each member from the session at the moment it is read, so a change of company shows at
 * once. Names must arrive in lower case; others give an empty member.
 */
#include "formsdv/odvapp.h"

namespace compras::forms {

reports::Object odvapp(const App& app) {
  return {[&s = app.s](std::string_view name) -> reports::Member {
    if (name == "cnombreaplicacion") return Value(s.sys_apli);
    if (name == "cempresa_actual") return Value(s.empresa_actual);
    if (name == "cusuario_actual") return Value(s.usuario_actual);
    if (name == "cclave_usuario") return Value(s.clave_usuario);
    if (name == "nsys_bd") return Value(static_cast<Int>(s.sys_bd));
    return {};
  }};
}

}  // namespace compras::forms
