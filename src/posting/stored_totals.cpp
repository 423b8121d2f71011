/*
 * Recomputes the totals of stored documents in two stages: line amounts are summed by VAT bracket
 * into the header, then discounts, taxes and the total are worked out from what the header holds.
 * `resuma` and `resumap` run both stages, `calculax` and `calculay` the second alone. The stages
 * hand their data on through the header's row, so the sums must be written before the second one
 * begins. Names are matched against two fixed lists of kinds, and stock outputs take a path of
 * their own without taxes.
 */
#include "posting/stored_totals.h"

#include <fmt/core.h>

#include "context/key_conditions.h"
#include "context/messages.h"
#include "platform/values/text.h"
#include "posting/amount_fields.h"
#include "schema/parties.h"
#include "schema/stock.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::clientes;
using schema::proveedo;

constexpr std::string_view kAlias = "totals";

struct SalesKind {
  const schema::SalesHeader& header;
  const schema::SalesLine& lines;
  const DecimalColumn* costemed = nullptr;
  const TextColumn* counted = nullptr;  ///< When given, only the lines that have "S" in it count.
};

struct SupplierKind {
  const schema::SupplierHeader& header;
  const schema::SupplierLine& lines;
};

const auto& sales_kinds() {
  using namespace schema;
  // Static, because `find_kind` answers a pointer into the array. `ofertas` and `plantill` are
  // given no `costemed`, so `resuma` skips the cost for them.
  static const std::array kinds{
      SalesKind{.header = ofertas, .lines = lineaofe, .counted = &lineaofe.suma},
      SalesKind{pedido, lineaped, &pedido.costemed},
      SalesKind{albaran, lineaalb, &albaran.costemed},
      SalesKind{factura, lineafac, &factura.costemed},
      SalesKind{plantill, lineapla},
  };
  return kinds;
}

const auto& supplier_kinds() {
  static const std::array kinds{
      SupplierKind{schema::albpro, schema::linalbp},
      SupplierKind{schema::compra, schema::lineacom},
      SupplierKind{schema::entrada, schema::lineaent},
  };
  return kinds;
}

/// Null, after telling the user, when there is no such kind.
template <typename Kind, std::size_t N>
const Kind* find_kind(Session& s, const std::array<Kind, N>& kinds, std::string_view name) {
  // Capitals and trailing blanks do not matter: "FACTURA  " is found as "factura".
  const std::string lowered = lower(trim_right(name));
  for (const Kind& kind : kinds) {
    if (kind.header.name() == lowered) return &kind;
  }
  f_error(s, "Se ha solitado la resuma de " + lowered);
  return nullptr;
}

/// Brings the lines' articles from the server; false when it fails to give one.
bool refresh_articles(Session& s, const schema::DocumentLine& lines, const Condition& counted) {
  if (!s.server_mode()) return true;
  for (const Cursor& line : s.cursor(lines, kAlias).scan(counted)) {
    // Only a failed lookup stops the sums; with any other answer they go on.
    if (ok_art(s, article_of(line, lines)) == Lookup::failed) return false;
  }
  return true;
}

// One statement for the whole document, because every save of a line asks for its sums.
std::optional<Brackets> line_sums(Session& s, const schema::DocumentLine& lines,
                                  const DecimalColumn& amount, const Condition& counted) {
  // The statement reads `tipo_iva` from the local `articulo`, so the articles have to be brought
  // in before it runs.
  if (!refresh_articles(s, lines, counted)) return std::nullopt;
  const std::string statement = fmt::format(
      "SELECT {}, (SELECT tipo_iva FROM articulo a WHERE a.empresa=l.empresa AND a.raiz=l.raiz"
      " AND a.talla=l.talla AND a.color=l.color LIMIT 1) FROM {} l{}",
      amount.quoted_name(), lines.name(), counted.where_clause());
  Brackets sums;
  for (const Values& line : s.db.query(statement, counted.values).rows) {
    // Lines of 100 and 50 in one bracket and of 30 in another give sums of 150 and 30.
    sums[bracket_of(as<Int>(line[1]))] += as<Decimal>(line[0]);
  }
  return sums;
}

/// The sum of quantity times price over some lines.
Decimal value_of(Session& s, const DecimalColumn& cantidad, const DecimalColumn& price,
                 const Condition& lines) {
  Decimal value;
  // Both columns must belong to one table, as only the table of `price` is scanned. Nothing is
  // rounded here: 3 at 2.50 and 2 at 4 give 15.50.
  for (const Cursor& line : s.cursor(price.table(), kAlias).scan(lines)) {
    value += line[cantidad] * line[price];
  }
  return value;
}

bool total_stock_output(Session& s, Int numero) {
  using schema::linsal, schema::salidas;
  // The lookup also makes the row current, and the update below writes to the row on which that
  // cursor stands.
  if (ok_sal(s, numero) != Lookup::found) return false;
  const Condition lines = linsal.empresa == s.empresa_actual && linsal.numero == numero;
  s.cursor(salidas).update({salidas.total = value_of(s, linsal.cantidad, linsal.precio, lines)});
  return true;
}

/// The rates of the stored document; nothing, and a finding, when it may not be totalled.
std::optional<TaxRates> rates_of(Session& s, const Cursor& header,
                                 const schema::DocumentHeader& table, TaxStatus party) {
  const VatTable vat = read_vat_table(s);
  // Tested before the rates are asked for, because `rates` by itself answers the previous rates
  // for a date however old.
  const std::string_view refusal = vat.refusal(header[table.fecha]);
  if (refusal.empty()) return vat.rates(party, header[table.fecha], header[table.serie]);
  mete_err(s, refusal);
  return std::nullopt;
}

/// Leaves the supplier current in `proveedo`; false when the server fails to give it.
bool reach_supplier(Session& s, const Cursor& header, const schema::SupplierHeader& table) {
  return ok_pro(s, header[table.proveedo]) != Lookup::failed;
}

bool total_with_current_supplier(Session& s, Cursor& header, const schema::SupplierHeader& table) {
  // `reach_supplier` must have run, since the supplier is read from wherever the `proveedo` cursor
  // stands. Whether the equivalence surcharge applies comes from the session here, while
  // `calculax` takes it from the client.
  const TaxStatus supplier{s.cursor(proveedo)[proveedo.tipoiva], s.sys_recargo};
  const std::optional<TaxRates> rates = rates_of(s, header, table, supplier);
  if (!rates) return false;

  SupplierAmounts amounts;
  term_fields(table, amounts, ReadFrom{header});
  amounts.a_suma = header[table.a_suma];
  // Loaded from the row because `compute_stored_totals` does not work it out, yet converts it into
  // `impret`.
  amounts.a_impret = header[table.a_impret];
  compute_stored_totals(amounts, *rates, s.sys_cascada);
  Assignments totals;
  assign_totals(totals, table, amounts);
  header.update(totals);
  return true;
}

}  // namespace

bool resuma(Session& s, std::string_view kind_name, const DocumentKey& document) {
  // Handled first, since `salidas` is not among the sales kinds and `find_kind` would report it as
  // an error.
  if (same_text(lower(kind_name), schema::salidas.name())) {
    return total_stock_output(s, document.numero);
  }
  const SalesKind* kind = find_kind(s, sales_kinds(), kind_name);
  if (kind == nullptr) return false;
  if (look_up(s, kind->header, {document.serie, document.numero}) != Lookup::found) return false;

  const schema::SalesLine& lines = kind->lines;
  Condition counted = of_document(s, lines, document);
  if (kind->counted != nullptr) counted = std::move(counted) && *kind->counted == "S";
  const std::optional<Brackets> sums = line_sums(s, lines, lines.total_l, counted);
  if (!sums) return false;

  Assignments values;
  assign(values, kind->header.suma, *sums);
  if (kind->costemed != nullptr) {
    values.push_back(*kind->costemed = value_of(s, lines.cantidad, lines.l_costem, counted));
  }
  Cursor& header = s.cursor(kind->header);
  // `calculax` reads `suma` back from the header, so it is written first. If the VAT table then
  // refuses the date, the answer is false and the new sums stay beside the earlier totals.
  header.update(values);
  return calculax(s, header);
}

bool resumap(Session& s, std::string_view kind_name, const DocumentKey& document) {
  const SupplierKind* kind = find_kind(s, supplier_kinds(), kind_name);
  if (kind == nullptr) return false;
  if (look_up(s, kind->header, {document.serie, document.numero}) != Lookup::found) return false;

  Cursor& header = s.cursor(kind->header);
  const std::optional<Brackets> sums = supplier_line_sums(s, kind->lines, document);
  // Sums and supplier are both obtained before the first write, so a failed lookup leaves the
  // header as it was.
  if (!sums || !reach_supplier(s, header, kind->header)) return false;

  Assignments values;
  assign(values, kind->header.a_suma, *sums);
  header.update(values);
  return total_with_current_supplier(s, header, kind->header);
}

bool calculax(Session& s, Cursor& header) {
  // The table behind the cursor tells the kind. The cursor must already stand on the document, as
  // nothing here looks it up.
  const SalesKind* kind = find_kind(s, sales_kinds(), header.table().name());
  if (kind == nullptr) return false;
  const schema::SalesHeader& table = kind->header;

  Cursor& client = s.cursor(clientes, kAlias);
  client.find(clientes.empresa == s.empresa_actual && clientes.codigo == header[table.cliente]);
  const std::optional<TaxRates> rates =
      rates_of(s, header, table, {client[clientes.tipoiva], client[clientes.recargo] == "S"});
  if (!rates) return false;

  SalesAmounts amounts;
  term_fields(table, amounts, ReadFrom{header});
  amounts.suma = header[table.suma];
  compute_sales_totals(amounts, *rates, s.sys_cascada);
  Assignments totals;
  assign_totals(totals, table, amounts);
  header.update(totals);
  return true;
}

bool calculay(Session& s, Cursor& header) {
  const SupplierKind* kind = find_kind(s, supplier_kinds(), header.table().name());
  // The order counts: `reach_supplier` places the cursor that the last call reads, and when it
  // fails nothing is written.
  return kind != nullptr && reach_supplier(s, header, kind->header) &&
         total_with_current_supplier(s, header, kind->header);
}

std::optional<Brackets> supplier_line_sums(Session& s, const schema::SupplierLine& lines,
                                           const DocumentKey& document) {
  return line_sums(s, lines, lines.a_tot_l, of_document(s, lines, document));
}

void assign_totals(Assignments& to, const schema::SalesHeader& table, const SalesAmounts& amounts) {
  total_fields(table, amounts, AssignTo{to});
}

void assign_totals(Assignments& to, const schema::SupplierHeader& table,
                   const SupplierAmounts& amounts) {
  total_fields(table, amounts, AssignTo{to});
}

}  // namespace compras
