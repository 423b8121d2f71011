/*
 * Lets the user choose a row from a list and returns its key. Each function fills in a Picker with
 * the title, columns, order and key columns over a schema table, then hands it to `pick_code` for
 * a single code, or to `pick` for articles and documents, whose keys have several parts. Articles
 * and documents start differently in server mode, which is read from the session.
 */
#include "screenkit/pickers.h"

#include "platform/values/text.h"
#include "schema/currencies.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "session/picker.h"

namespace compras {
namespace {

// Returns a fresh Picker, so callers can add columns or set flags without affecting other lists.
Picker code_picker(std::string title, const schema::CodeTable& t, std::string heading = "Código") {
  return {.title = std::move(title),
          .columns = {{std::move(heading), t.codigo}, {"Nombre", t.nombre}},
          .order = {t.codigo},
          .choice = {t.codigo},
          .chosen_from = t};
}

// Flattens a description of several lines into one for the list: "Tubo", "acero" becomes "Tubo
// acero".
std::string description_line(const Value& description) {
  std::string line;
  // The text is held in a loop variable so that it lives as long as its parts are being read.
  for (const std::string text = as<std::string>(description); const auto part : lines_of(text)) {
    line.append(part) += ' ';
  }
  // Trimming comes after the cut to 100, so it removes both the space added after the last line
  // and one left at the cut.
  return std::string(trim_right(left(line, 100)));
}

// Lists the codes in `cod_art` but returns the article they lead to. The list begins at the first
// code not below the start text, which is put in capitals first.
ArticleKey pick_article(Session& s, std::string_view start) {
  const auto& t = schema::cod_art;
  const Values choice = pick(s,
                             {.title = "SELECCIONE UN ARTICULO",
                              .columns = {{"Buscando-por", t.codigo, 30},
                                          {"Descripción", t.descripcio, 60, description_line},
                                          {"Codigo", t.raiz},
                                          {"Talla", t.talla},
                                          {"Color", t.color}},
                              .order = {t.codigo, t.raiz, t.talla, t.color, t.tipo_cod},
                              .choice = {t.raiz, t.talla, t.color},
                              .chosen_from = schema::articulo},
                             {t.codigo >= upper(start)});
  // Read by position: `.choice` must stay in the order root, size, colour that ArticleKey expects.
  return {as<std::string>(choice[0]), as<std::string>(choice[1]), as<std::string>(choice[2])};
}

// Takes the common base of the headers, so it serves invoices and delivery notes alike;
// `t.proveedo` finds the right column though its name differs between the two tables. Columns that
// only one table has are added by the caller.
Picker document_picker(std::string title, const schema::SupplierHeader& t) {
  const auto currency = [](const Value& en_euro) {
    return as<bool>(en_euro) ? "EUROS" : "PESETAS";
  };
  return {.title = std::move(title),
          .columns = {{"Serie", t.serie},
                      {"Número", t.numero},
                      {"Proveedor", t.proveedo},
                      {"Fecha", t.fecha},
                      {"Total", t.total},
                      {"Moneda", t.en_euro, 8, currency}},
          .order = {t.serie, t.numero},
          .choice = {t.serie, t.numero},
          .chosen_from = t,
          .searching = "Buscando registros"};
}

/// A local list runs on into the later series; the server is asked for the given one alone.
DocumentKey pick_document(Session& s, const Picker& picker, const schema::SupplierHeader& t,
                          const DocumentKey& start, Condition rows) {
  // A blank series sets no limit. From series "A", number 120, a local list begins there and may
  // go on into "B"; in server mode the series also joins `rows`, which filters the whole list, so
  // only "A" appears. The number sets just the starting point in both modes.
  const Condition of_series = is_blank(start.serie) ? Condition{} : t.serie == start.serie;
  if (s.server_mode()) rows = std::move(rows) && of_series;
  const Values choice = pick(s, picker, {of_series && t.numero >= start.numero, std::move(rows)});
  return {as<std::string>(choice[0]), as<Int>(choice[1])};
}

}  // namespace

// In local mode the start text is laid out by column width, 16 for the root and 2 for the size, so
// "T10", "4", "RO" gives "T10" with 13 spaces, "4" with one, then "RO". In server mode size and
// colour are ignored.
ArticleKey sel_art(Session& s, const ArticleKey& start) {
  if (s.server_mode()) return sel_ax(s, start.raiz);
  return pick_article(s, pad_right(start.raiz, 16) + pad_right(start.talla, 2) + start.color);
}

ArticleKey sel_ax(Session& s, std::string_view raiz) { return pick_article(s, raiz); }

// The code is returned whichever order is used. By name, the code settles ties between equal
// names, as in the index `by_nombre`; any other order value sorts by code.
std::string sel_p(Session& s, std::string_view start, SupplierOrder order) {
  const auto& t = schema::proveedo;
  return pick_code(s,
                   {.title = "SELECCIONE UN PROVEEDOR",
                    .columns = {{"Código", t.codigo},
                                {"Nombre", t.nombre, 45},
                                {"NIF", t.cif, 14},
                                {"Localidad", t.localidad, 20}},
                    .order = order == SupplierOrder::by_name ? ColumnList{t.nombre, t.codigo}
                                                             : ColumnList{t.codigo},
                    .choice = {t.codigo},
                    .chosen_from = t},
                   start);
}

// Builds its own Picker because Almacen isn't a CodeTable: its text column is `descripcio`, not
// `nombre`.
std::string sel_alm(Session& s, std::string_view start) {
  const auto& t = schema::almacen;
  return pick_code(s,
                   {.title = "SELECCIONE UN ALMACEN",
                    .columns = {{"Código", t.codigo}, {"Descripción", t.descripcio}},
                    .order = {t.codigo},
                    .choice = {t.codigo},
                    .chosen_from = t,
                    .server_failure = "Error del conexion con el servisor sql"},
                   start);
}

std::string sel_div(Session& s, std::string_view start) {
  Picker picker = code_picker("SELECCIONE UNA DIVISA", schema::divisa);
  picker.columns.push_back({"Abreviatura", schema::divisa.abrevia});
  picker.server_failure = "Error conexion con el servidor SQL";
  picker.cached = true;
  return pick_code(s, picker, start);
}

std::string sel_adu(Session& s, std::string_view start) {
  // "Agente" replaces the default heading "Código" over the code column.
  Picker picker = code_picker("SELECCIONE UN AGENTE DE ADUANA", schema::aduana, "Agente");
  picker.cached = true;
  return pick_code(s, picker, start);
}

std::string sel_fab(Session& s, std::string_view start) {
  return pick_code(s, code_picker("SELECCIONE UNA FABRICA", schema::fabrica), start);
}

std::string sel_di(Session& s, std::string_view start) {
  return pick_code(s, code_picker("SELECCIONE UNA DIVISION", schema::division), start);
}

std::string sel_l(Session& s, std::string_view start) {
  return pick_code(s, code_picker("SELECCIONE UNA LINEA", schema::l_galde), start);
}

// The supplier goes in as a filter and not as a starting point, so it holds down the whole list; a
// blank one lists the invoices of all suppliers.
DocumentKey sel_ent(Session& s, const DocumentKey& start, std::string_view supplier) {
  const auto& t = schema::entrada;
  Picker picker = document_picker("SELECCIONE UNA FACTURA", t);
  picker.columns.push_back({"Pagado", t.pagado});
  picker.columns.push_back({"Enlazada", t.enlazada});
  return pick_document(s, picker, t, start,
                       is_blank(supplier) ? Condition{} : t.proveedo == supplier);
}

// A note taken up by invoice 57 has `factura` 57 and is left out under `not_invoiced`; with any
// other value of `which` it is listed too.
DocumentKey sel_albp(Session& s, const DocumentKey& start, Notes which) {
  const auto& t = schema::albpro;
  return pick_document(s, document_picker("SELECCIONE UN ALBARAN", t), t, start,
                       which == Notes::not_invoiced ? t.factura == 0 : Condition{});
}

}  // namespace compras
