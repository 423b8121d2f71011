/*
 * Defines the listings of supplier documents and master files, and registers the programs that
 * open them. A `Listing` carries its SQL, its parameters and the right it needs; `documents`
 * builds one for a table of documents, `master_files` those of the master tables. All go through
 * `list`, which checks rights, offers the stored query, loads the formats and runs the query form.
 * `eje_cong` first turns a name, or the user's choice, into one of the master listings.
 */
#include "suite/listings.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "formsdv/query/frmdapconsxx.h"
#include "platform/os/file.h"
#include "platform/ui/dialogs.h"
#include "platform/values/text.h"
#include "session/program_start.h"

namespace compras {
namespace {

constexpr const char* kPad = "\\<Listados";

// `numero` must differ between listings, since it picks the row where the users' own query is
// kept: 1 and 2 are given in `add_listing_programs`, 3 to 5 in `master_files`.
struct Listing {
  Int numero;        ///< Of its row of `consulta`, which begins as `orden0` and is the users' own.
  std::string base;  ///< The folder of its formats.
  std::string rights;  ///< The program whose right to consult it needs.
  std::string caption;
  std::string orden0;
  std::vector<forms::QueryParameter> parameters;
};

// `table`, `supplier` and `more` are pasted into the SQL as text, so they must be names written in
// the code, never typed values; those travel as the `?ww` parameters.
Listing documents(Int numero, std::string base, std::string rights, std::string caption,
                  std::string_view table, std::string_view supplier, std::string_view more) {
  // Taken at each call, so the dates offered run from 1 January to 31 December of the year in
  // which the listing is opened.
  const int year = Date::today().year();
  // A blank supplier or series lets all of them through. The left join keeps documents whose
  // supplier has no row, with an empty name.
  return {numero,
          std::move(base),
          std::move(rights),
          std::move(caption),
          fmt::format("SELECT d.{1} AS proveedor, p.nombre, d.serie, d.numero, d.fecha, d.refer,\n"
                      "  {2}, d.base1, d.base2, d.base3, d.base4, d.total, d.en_euro\n"
                      "FROM {0} d\n"
                      "LEFT JOIN proveedo p ON p.empresa = d.empresa AND p.codigo = d.{1}\n"
                      "WHERE d.empresa = ?empresa_actual AND d.fecha BETWEEN ?ww1 AND ?ww2\n"
                      "  AND (?ww3 = '' OR d.{1} = ?ww3) AND (?ww4 = '' OR d.serie = ?ww4)\n"
                      "ORDER BY d.{1}, d.fecha, d.serie, d.numero",
                      table, supplier, more),
          {{"ww1", "Desde la fecha:", 'D', 10, Date(year, 1, 1).to_display()},
           {"ww2", "Hasta la fecha:", 'D', 10, Date(year, 12, 31).to_display()},
           {"ww3", "Solo el proveedor:", 'C', 10},
           {"ww4", "Solo la serie:", 'C', 2}}};
}

// `base` is also the key by which `eje_cong` finds a listing, so it must equal the table's name in
// lower case.
std::vector<Listing> master_files() {
  // A blank lower bound admits every code, but a blank upper one needs its own test in the SQL, or
  // it would shut out the codes. The upper bound compares whole codes: "B" admits "B" but not
  // "B1", which sorts after it.
  const auto code_range = [](int width) -> std::vector<forms::QueryParameter> {
    return {{"ww1", "Desde el código:", 'C', width}, {"ww2", "Hasta el código:", 'C', width}};
  };
  // The payment methods give one row for each instalment; the left join still lists a method that
  // has none.
  return {
      {3, "proveedo", "PROVEEDO", "Listado de proveedores",
       "SELECT codigo, nombre, cif, calle, dp, localidad, prov, tel1, pago FROM proveedo\n"
       "WHERE empresa = ?empresa_actual AND codigo >= ?ww1 AND (?ww2 = '' OR codigo <= ?ww2)\n"
       "ORDER BY codigo",
       code_range(10)},
      {4, "articulo", "ARTICULO", "Listado de artículos",
       "SELECT raiz, talla, color, descrip, familia, tipo_iva, prec_coste, divisa,\n"
       "  en_eurodf AS en_euro FROM articulo\n"
       "WHERE empresa = ?empresa_actual AND raiz >= ?ww1 AND (?ww2 = '' OR raiz <= ?ww2)\n"
       "ORDER BY raiz, talla, color",
       code_range(16)},
      {5, "fpago", "FPAGO", "Listado de formas de pago",
       "SELECT f.numero, f.descripcio, l.descrip, l.porcentaje, l.dias FROM fpago f\n"
       "LEFT JOIN linpago l ON l.empresa = f.empresa AND l.numero = f.numero\n"
       "WHERE f.empresa = ?empresa_actual AND f.numero >= ?ww1\n"
       "  AND (?ww2 = '' OR f.numero <= ?ww2)\n"
       "ORDER BY f.numero, l.linea",
       code_range(4)},
  };
}

Values list(forms::App& app, const Listing& listing) {
  Session& s = app.s;
  // Both rights are needed: to enter the program and to consult its records.
  if (const Rights rights = rights_in(s, listing.rights);
      !rights.der_permiso || !rights.der_consulta) {
    f_error(s, "No tiene permiso para consultar registros");
    return {};
  }
  if (!forms::offer_stored_query(s, listing.numero, listing.caption, listing.orden0)) return {};
  std::vector<Format> formats;
  try {
    formats = formats_of(s, listing.base);
  } catch (const FileError& error) {
    // A mistyped list of formats is named, and the listing goes on to its other destinations.
    f_error(s, error.what());
  }
  // Default formats move to the front and the rest keep their order: A, B, C with B as default
  // becomes B, A, C.
  std::ranges::stable_partition(formats, &Format::defecto);
  const auto form = forms::FrmDaPConsXX::create(
      app, {listing.numero, listing.caption, listing.base, formats, listing.parameters});
  // The currency is set before the form runs: 2 when the books are in euros, 1 otherwise.
  form->bmon2 = s.books_in_euros() ? 2 : 1;
  form->m_mon();
  form->run();
  return {};
}

Values eje_cong(forms::App& app, std::string_view cTablaSet) {
  const std::vector<Listing> listings = master_files();
  // For example, " FrmProveedo" becomes "frmproveedo", which matches a form's `cTablaSet` and
  // gives way to its table, "proveedo". A table's own name matches no form and stays as it is.
  std::string base = lower(trim(cTablaSet));
  // A data form names its own screen; its listings are those of the table that it edits.
  const auto form = std::ranges::find_if(
      app.designable_forms, [&](const auto& each) { return lower(each.cTablaSet) == base; });
  if (form != app.designable_forms.end()) base = form->table;
  if (base.empty()) {
    ui::ListRows rows;
    // The heading covers the caption alone; the second cell carries the base, which is read back
    // from the chosen row.
    for (const Listing& listing : listings) rows.push_back({{listing.caption, listing.base}});
    const auto chosen =
        ui::browse(*app.s.desktop, "SELECCIONE EL LISTADO", {{"Listado", Picture::text(40)}},
                   ui::source_of([&] { return rows; }));
    base = as<std::string>(chosen.value().cells[1]);
  }
  const auto listing = std::ranges::find(listings, base, &Listing::base);
  if (listing != listings.end()) return list(app, *listing);
  f_error(app.s, fmt::format("No hay ningún listado de «{}».", base));
  return {};
}

}  // namespace

// The programs keep a reference to `app`, which must outlive them.
void add_listing_programs(Programs& programs, forms::App& app) {
  programs.add({"ENT_LIS", kPad, "\\<Facturas de proveedores", [&app](Session&, const Values&) {
                  return list(app, documents(1, "ent_lis", "ENTRADAS", "Listado de facturas",
                                             "entrada", "cliente", "d.pagado"));
                }});
  // Notes name the supplier's column differently from invoices, and show the invoice they went
  // into where invoices show what is paid.
  programs.add({"ALBP_LIS", kPad, "\\<Albaranes de proveedores", [&app](Session&, const Values&) {
                  return list(app, documents(2, "albp_lis", "ALBPRO", "Listado de albaranes",
                                             "albpro", "proveedo", "d.seriefac, d.factura"));
                }});
  programs.add({"eje_cong", kPad, "Ficheros \\<maestros", [&app](Session&, const Values& given) {
                  return eje_cong(app, argument<std::string>(given, 0));
                }});
}

}  // namespace compras
