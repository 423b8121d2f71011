/*
 * Queries the companies that the user may enter, offers them in a list and makes the chosen one
 * current. The buttons are hidden, so a double click presses Aceptar in code. `show` skips the
 * form when the list has fewer than two items, while `unload` makes the change of company.
 */
#include "formsdv/dialogs/company_dialog.h"

#include "context/messages.h"
#include "schema/administration.h"
#include "session/eje_sql.h"
#include "session/lookups.h"
#include "session/program_start.h"

namespace compras::forms {
namespace {

// None when it is not known which the user may enter.
std::vector<ListItem> companies_of_user(Session& s) {
  if (ok_usu(s, s.usuario_actual) != Lookup::found) return {};
  const std::string emp_entrar = s.cursor(schema::usuario)[schema::usuario.emp_entrar];

  std::string statement = "SELECT empresa, nombre FROM empresa (NOLOCK) WHERE empresa < 'Z'";
  Values values;
  // An empty `emp_entrar` adds no condition and leaves all codes below 'Z'; a filled one narrows
  // the list to that code.
  if (!emp_entrar.empty()) {
    statement += " AND empresa = ?emp_entrar";
    values.emplace_back(emp_entrar);
  }
  const sql::Result result = eje_sql(s, statement + " ORDER BY empresa", values);
  if (!result) f_error(s, "Imposible encontrar la empresa. Error del servidor SQL");

  std::vector<ListItem> companies;
  for (const Values& row : result.rows) {
    const auto code = as<std::string>(row[0]);
    if (!is_empty(code)) companies.push_back({code + ": " + as<std::string>(row[1]), code});
  }
  return companies;
}

}  // namespace

FrmDaEmpresa::FrmDaEmpresa(App& app)
    : FrmDa(app, "frmdaempresa", 440, 300),
      Lstlistboxbase1(add<ListBox>("Lstlistboxbase1", {kMargin, kTop, 410, 243})) {
  set_texts("Empresas Actual", "Seleccione la Empresa Actual");
  aceptar.set_visible(false);
  cancelar.set_visible(false);
  // It opens on the current company, so that Escape at once changes nothing.
  Lstlistboxbase1.set_value(s.empresa_actual);
  Lstlistboxbase1.set_items(companies_of_user(s));
  Lstlistboxbase1.on_double_click = [this] { aceptar.click(); };
}

void FrmDaEmpresa::show() {
  if (Lstlistboxbase1.items().size() > 1) return FrmDa::show();
  // One item gives true and an empty list false, without the form being shown.
  uRetVal = !Lstlistboxbase1.items().empty();
}

void FrmDaEmpresa::unload() {
  if (!Lstlistboxbase1.chosen()) return;
  const auto chosen = as<std::string>(Lstlistboxbase1.value());
  // A code that the lookup does not find leaves the current company alone. `valores` comes last,
  // as it loads the settings of the company just assigned.
  if (ok_emp(s, chosen) != Lookup::found) return;
  s.empresa_actual = chosen;
  valores(s);
}

}  // namespace compras::forms
