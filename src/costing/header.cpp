/*
 * Moves document headers between table rows and the `Header` that a screen edits. One list of
 * column and member pairs, `edited_fields`, serves both directions: `read_header` passes it a
 * `ReadFrom`, `edited_columns` an `AssignTo`. A column added to the list is therefore both read
 * and written.
 */
#include "costing/header.h"

#include "posting/amount_fields.h"

namespace compras {
namespace {

using schema::entrada;

// `costs` is deduced as const when writing and as mutable when reading.
void import_fields(const schema::ReceiptHeader& table, auto& costs, const auto& field) {
  field(table.agente, costs.agente);
  field(table.c_aduana, costs.c_aduana);
  field(table.gasto, costs.gasto);
  field(table.tarancel, costs.tarancel);
  field(table.arancel, costs.arancel);
  field(table.arancelt, costs.arancelt);
  field(table.aranceles, costs.aranceles);
  field(table.estad, costs.estad);
  field(table.estadt, costs.estadt);
  field(table.iva_a, costs.iva_a);
  field(table.iva_n, costs.iva_n);
  field(table.totalg, costs.totalg);
}

// `header.kind` must be set beforehand, as it selects the table and the columns that only one kind
// has.
void edited_fields(auto& header, const auto& field) {
  const schema::ReceiptHeader& table = header_table(header.kind);
  field(table.serie, header.serie);
  field(table.numero, header.numero);
  field(table.proveedo, header.supplier);
  field(table.refer, header.refer);
  field(table.fecha, header.fecha);
  field(table.divisa, header.divisa);
  field(table.titulo1, header.titulo1);
  field(table.claveret, header.claveret);
  field(table.pago, header.pago);
  field(table.centro, header.centro);
  field(table.cc, header.cc);
  term_fields(table, header, field);
  total_fields(table, header, field);
  import_fields(table, header, field);
  if (header.is_invoice()) {
    field(entrada.cuenta_c, header.cuenta_c);
    field(entrada.fecha_ef, header.fecha_ef);
  } else {
    field(schema::albpro.w0cargad, header.w0cargad);
  }
}

}  // namespace

const schema::ReceiptHeader& header_table(DocumentKind kind) {
  if (kind == DocumentKind::invoice) return entrada;
  return schema::albpro;
}

Header read_header(const Cursor& row) {
  Header header;
  // Told by the table's address; any table other than `entrada` counts as a note's.
  header.kind = &row.table() == &entrada ? DocumentKind::invoice : DocumentKind::delivery_note;
  edited_fields(header, ReadFrom{row});
  // Read outside the shared list, so that saving a header never overwrites what other programs
  // keep here.
  header.pedido = row[header_table(header.kind).pedido];
  if (header.is_invoice()) {
    header.albaran = row[entrada.albaran];
    header.pagado = row[entrada.pagado];
    header.enlazada = row[entrada.enlazada];
  } else {
    header.factura = row[schema::albpro.factura];
    header.seriefac = row[schema::albpro.seriefac];
  }
  return header;
}

// The caller has to add the company.
Assignments edited_columns(const Header& header) {
  Assignments values;
  edited_fields(header, AssignTo{values});
  return values;
}

}  // namespace compras
