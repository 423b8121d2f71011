/*
 * Pairs columns of a document header with the members of `amounts` that hold them and hands both
 * to `field`, which decides what is done with them. The type of the table picks the sales or the
 * supplier overload, and each overload starts with the columns common to both. `amounts` may be
 * const when `field` only reads it.
 */
#pragma once

// The columns of `SalesAmounts` and `SupplierAmounts`: the terms that are given, and the totals
// that come of the lines.

#include "posting/fields.h"
#include "schema/purchases.h"
#include "schema/sales.h"

namespace compras {

void common_terms(const schema::DocumentHeader& table, auto& amounts, const auto& field) {
  field(table.dto_c, amounts.dto_c);
  field(table.dto_rec, amounts.dto_rec);
  field(table.dto_p, amounts.dto_p);
  field(table.en_euro, amounts.en_euro);
}

void common_totals(const schema::DocumentHeader& table, auto& amounts, const auto& field) {
  field(table.suma, amounts.suma);
  field(table.dto, amounts.dto);
  field(table.base, amounts.base);
  field(table.iva, amounts.iva);
  field(table.re, amounts.re);
  field(table.total, amounts.total);
}

void term_fields(const schema::SalesHeader& table, auto& amounts, const auto& field) {
  common_terms(table, amounts, field);
  // A given term here, while for suppliers `recargo` is among the totals.
  field(table.recargo, amounts.recargo);
  field(table.p_reten, amounts.p_reten);
  field(table.rec_fin, amounts.rec_fin);
}

void total_fields(const schema::SalesHeader& table, auto& amounts, const auto& field) {
  common_totals(table, amounts, field);
  field(table.imp_ret, amounts.imp_ret);
}

void term_fields(const schema::SupplierHeader& table, auto& amounts, const auto& field) {
  common_terms(table, amounts, field);
  field(table.cambio, amounts.cambio);
  field(table.a_rec, amounts.a_rec);
  field(table.retencion, amounts.retencion);
  // The test is by address, so `rec_fin` is visited only when `table` is the object
  // `schema::entrada` itself; a copy of it would not match.
  if (&table == &schema::entrada) field(schema::entrada.rec_fin, amounts.rec_fin);
}

void total_fields(const schema::SupplierHeader& table, auto& amounts, const auto& field) {
  common_totals(table, amounts, field);
  field(table.recargo, amounts.recargo);
  field(table.impret, amounts.impret);
  field(table.a_suma, amounts.a_suma);
  field(table.a_dto, amounts.a_dto);
  field(table.a_base, amounts.a_base);
  field(table.a_iva, amounts.a_iva);
  field(table.a_re, amounts.a_re);
  field(table.a_impret, amounts.a_impret);
  field(table.a_total, amounts.a_total);
}

}  // namespace compras
