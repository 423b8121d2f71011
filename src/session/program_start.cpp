/*
 * Prepares the session for a program: `segurida` checks the company, loads the user's rights and
 * then has `valores` copy the company's settings. `Rights` and `CompanySettings` are parts of
 * `Session` that are assigned whole, so no value of the previous program or company stays behind
 * in them. The window title is made from those settings, and so comes after them.
 */
#include "session/program_start.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "platform/ui/desktop.h"
#include "platform/values/text.h"
#include "schema/administration.h"
#include "schema/company.h"
#include "schema/stock.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::almacen;
using schema::derechos;
using schema::empresa;

/// Books that name no currency predate the euro.
std::string currency_letter(std::string stored) { return stored.empty() ? "P" : stored; }

// The settings are copies, so they hold when the `empresa` cursor later moves to another row. The
// flags compared with "S" are false for any other value, a blank one included.
CompanySettings settings_of(const Cursor& company) {
  CompanySettings settings{.sys_nombre = company[empresa.nombre],
                           .sys_cascada = company[empresa.cascada],
                           .sys_talla = company[empresa.talla],
                           .sys_color = company[empresa.color],
                           .sys_serie = company[empresa.serie],
                           .sys_tipoiva = company[empresa.tipoiva],
                           .sys_recargo = company[empresa.recargo],
                           .sys_pago = company[empresa.dia_pago],
                           .sys_almacen = company[empresa.almacen],
                           .sys_ca = company[empresa.coste_a] == "S",
                           .sys_cf = company[empresa.coste_f] == "S",
                           .sys_rsv = company[empresa.reservar],
                           .sys_retencion = company[empresa.p_reten],
                           .sys_fpago = company[empresa.fpago],
                           .sys_impminimo = company[empresa.imp_minimo],
                           .sys_largo = company[empresa.largo],
                           .sys_ancho = company[empresa.ancho],
                           .sys_alto = company[empresa.alto],
                           .sy_dfto = currency_letter(company[empresa.defecto]),
                           .sy_oblig = company[empresa.obliga],
                           .sy_v = company[empresa.venta],
                           .sy_sal_p = company[empresa.saldar_p],
                           .sy_sal_e = company[empresa.saldar_e]};
  // Each letter of `sy_v` gets the same default as `sy_dfto`: a blank one becomes "P".
  for (std::string& letter : settings.sy_v) letter = currency_letter(letter);
  return settings;
}

std::string server_tag(Session& s) {
  if (s.sys_bd == StorageMode::local) return "";
  if (s.sys_bd == StorageMode::oracle) return " [SERVER ORACLE]";
  // The number that SQL Server gives this connection's session: for 57 the title ends in "[ID SERV
  // SQL=57]". When the query fails the tag is left out and nothing is said.
  const sql::Result process = s.sys_conexion->run("SELECT @@SPID");
  return process ? fmt::format("   [ID SERV SQL={}]", as<Int>(process.scalar())) : "";
}

std::string window_title(const Session& s) {
  const std::string user = s.sys_n_usu.empty() ? "" : fmt::format(" ({})", trim(s.sys_n_usu));
  return fmt::format("{}-{}- {}{}", s.sys_apli, trim(s.sys_nombre), user, s.sys_mass);
}

}  // namespace

void segurida(Session& s, std::string_view program) {
  // A server that does not answer stops the program just as a missing company does, since no
  // settings could be trusted to be the current ones.
  if (ok_emp(s, s.empresa_actual) != Lookup::found) {
    f_error(s, "!No existe la empresa sobre la que trabajar!");
    throw QuitApplication{1};
  }
  s.sys_prog = upper(trim(program));
  static_cast<Rights&>(s) = rights_in(s, s.sys_prog);
  // For the user "AB" this gives "ZAB ", with the blank that fills the three places.
  s.clave_u = 'Z' + pad_right(s.usuario_actual, 3);
  valores(s);
}

Rights rights_in(Session& s, std::string_view program) {
  // Only a row known to be missing gives the default rights. If `failed` did too, a server that
  // does not answer would open every program to the user.
  if (ok_der(s, s.usuario_actual, upper(trim(program))) == Lookup::missing) return {};
  // After a failure the cursor is past the last row, where every right reads as refused.
  const Cursor& row = s.cursor(derechos);
  return {row[derechos.permiso], row[derechos.altas], row[derechos.bajas], row[derechos.modifica],
          row[derechos.consulta]};
}

void valores(Session& s) {
  Cursor& company = s.cursor(empresa);
  // This does not ask the server again: it relies on the row that `ok_emp` has just refreshed.
  company.find(empresa.empresa == s.empresa_actual);
  static_cast<CompanySettings&>(s) = settings_of(company);
  s.sys_mass = server_tag(s);
  // The title reads `sys_nombre` and `sys_mass`, so both must be set by now. Without a desktop
  // there is no window to name.
  if (s.desktop != nullptr) s.desktop->set_title(window_title(s));
  // Only `missing` adds the warehouse: after `failed` the row may well exist on the server.
  if (s.sys_tramba && ok_alm(s, s.sys_almacen) == Lookup::missing) {
    s.cursor(almacen).insert({almacen.empresa = s.empresa_actual, almacen.codigo = s.sys_almacen});
  }
}

}  // namespace compras
