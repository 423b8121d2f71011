/*
 * Defines the objects that describe the schema's tables and gathers their addresses in one list.
 * Code that knows its table uses the object by name; code that walks all the tables, or gets a
 * name from data, goes through the list. A new table needs both a definition and an entry in the
 * list: without the entry the program still compiles, but find_table answers null for it.
 */
#include "schema/all_tables.h"

#include <algorithm>

#include "platform/values/text.h"
#include "schema/administration.h"
#include "schema/articles.h"
#include "schema/company.h"
#include "schema/currencies.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "schema/stock.h"

namespace compras::schema {

const Usuario usuario;
const Derechos derechos;
const Estacion estacion;
const Consulta consulta;
const Cambiar cambiar;

const Articulo articulo;
const CodArt cod_art;
// Both kit tables have one type and so the same columns; the table name tells them apart.
const KitComponents linkit("linkit", "componentes de kits");
const KitComponents linkit2("linkit2", "componentes de kits");
const TariCap tari_cap;
const CodeTable familia("familia");
const CodeTable fabrica("fabrica");
const CodeTable division("division");
const CodeTable l_galde("l_galde");

const Empresa empresa;
const Sistemad sistemad;

const Divisa divisa;
const Cambios cambios;

const Clientes clientes;
const Proveedo proveedo;
const Risk cli2("cli2", "clientes");
const Risk pro2("pro2", "proveedo");
// The second argument names the column that holds the code, here "aduana" instead of the default
// "codigo". The C++ member is still `codigo`.
const CodeTable aduana("aduana", "aduana");

const Fpago fpago;
const Linpago linpago;
const DueDateLine lindeud("lindeud");
const DueDateLine lindeu2("lindeu2");
const Payment cobros("cobros", "clientes", "cobros");
const Payment pagos("pagos", "proveedo", "pagos");

const Entrada entrada;
const Lineaent lineaent;
const Albpro albpro;
const Linalbp linalbp;
const Compra compra;
const Lineacom lineacom;

const Ofertas ofertas;
const Lineaofe lineaofe;
const Capitulo capitulo;
const Pedido pedido;
const Lineaped lineaped;
const Albaran albaran;
const SalesLine lineaalb("lineaalb", "líneas de albaranes de venta");
const Factura factura;
const Lineafac lineafac;
const Plantill plantill;
const SalesLine lineapla("lineapla", "líneas de plantillas de factura");

const Almacen almacen;
const Exist exist;
const Arti2 arti2;
const Acump acump;
const Lotes lotes;
const Linlote linlote;
const Salidas salidas;
const Linsal linsal;

const TableList& all_tables() {
  // Holds pointers and owns nothing. The order does not follow the references: articulo comes
  // before proveedo, to which it refers.
  static const TableList tables{
      &usuario, &derechos, &estacion, &consulta, &cambiar,  &articulo, &cod_art,  &linkit,
      &linkit2, &tari_cap, &familia,  &fabrica,  &division, &l_galde,  &empresa,  &sistemad,
      &divisa,  &cambios,  &clientes, &proveedo, &cli2,     &pro2,     &aduana,   &fpago,
      &linpago, &lindeud,  &lindeu2,  &cobros,   &pagos,    &entrada,  &lineaent, &albpro,
      &linalbp, &compra,   &lineacom, &ofertas,  &lineaofe, &capitulo, &pedido,   &lineaped,
      &albaran, &lineaalb, &factura,  &lineafac, &plantill, &lineapla, &almacen,  &exist,
      &arti2,   &acump,    &lotes,    &linlote,  &salidas,  &linsal};
  return tables;
}

const Table* find_table(std::string_view name) {
  // Only the name sought is lowered, so a table has to be declared in lower case to be found: "
  // Articulo " becomes "articulo" and matches.
  const auto table = std::ranges::find(all_tables(), lower(trim(name)), &Table::name);
  return table == all_tables().end() ? nullptr : *table;
}

}  // namespace compras::schema
