/*
 * Carries a document line between its table row and memory. Two column lists, one for what screens
 * edit and one for what postings record, are each walked by a visitor that either reads from a
 * cursor or collects assignments, so loading and saving use the same columns. The kind of document
 * picks the table.
 */
#include "costing/line.h"

#include "posting/fields.h"
#include "schema/purchases.h"

namespace compras {
namespace {

// `line` is a template parameter so that the list accepts a mutable line when reading and a const
// one when saving. A column added here is both loaded and stored.
void edited_fields(const schema::ReceiptLine& table, auto& line, const auto& field) {
  field(table.linea, line.linea);
  field(table.raiz, line.raiz);
  field(table.talla, line.talla);
  field(table.color, line.color);
  field(table.descripcio, line.descripcio);
  field(table.almacen, line.almacen);
  field(table.cantidad, line.cantidad);
  field(table.largo, line.largo);
  field(table.ancho, line.ancho);
  field(table.alto, line.alto);
  field(table.dto, line.dto);
  field(table.centrol, line.centrol);
  field(table.ccl, line.ccl);
  field(table.a_pre_s, line.a_pre_s);
  field(table.a_pre, line.a_pre);
  field(table.a_tot_l, line.a_tot_l);
  field(table.precio_sin, line.precio_sin);
  field(table.precio, line.precio);
  field(table.total_l, line.total_l);
  // The tables share one type, so they are told apart by address.
  if (&table == &schema::linalbp) field(schema::linalbp.centrada, line.centrada);
}

void posted_fields(const schema::ReceiptLine& table, auto& posted, const auto& field) {
  field(table.uc, posted.uc);
  field(table.up, posted.up);
  field(table.ua, posted.ua);
  field(table.uar, posted.uar);
  field(table.uat, posted.uat);
  field(table.uac, posted.uac);
}

}  // namespace

const schema::ReceiptLine& line_table(DocumentKind kind) {
  if (kind == DocumentKind::invoice) return schema::lineaent;
  return schema::linalbp;
}

Line read_line(const Cursor& row) {
  const bool of_invoice = &row.table() == &schema::lineaent;
  const schema::ReceiptLine& table =
      line_table(of_invoice ? DocumentKind::invoice : DocumentKind::delivery_note);
  Line line;
  edited_fields(table, line, ReadFrom{row});
  posted_fields(table, line.posted, ReadFrom{row});
  // Kept out of both lists, so neither `edited_columns` nor `posted_columns` writes it.
  line.lineaped = row[table.lineaped];
  return line;
}

Assignments edited_columns(const Header& header, const Line& line) {
  const schema::ReceiptLine& table = line_table(header.kind);
  Assignments values{table.serie = header.serie, table.numero = header.numero,
                     table.en_euro = header.en_euro};
  edited_fields(table, line, AssignTo{values});
  return values;
}

Assignments posted_columns(DocumentKind kind, const Posted& posted) {
  Assignments values;
  posted_fields(line_table(kind), posted, AssignTo{values});
  return values;
}

}  // namespace compras
