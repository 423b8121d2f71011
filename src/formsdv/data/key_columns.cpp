/*
 * Tells whether a control's source names a key column of the header, or a column that links,
 * numbers or orders the lines, taking these from the layer when there is one and from the form
 * otherwise.
 */
#include <algorithm>

#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/frmbasicodatos_parts.h"

namespace compras::forms {
namespace {

// Compares addresses, not names, so a null column matches nothing.
bool names(const ColumnList& columns, const AnyColumn* column) {
  return std::ranges::any_of(columns, [&](const AnyColumn& each) { return &each == column; });
}

}  // namespace

// The header's key, and what ties the lines to it and orders them, with or without a layer.
bool FrmBasicoDatos::is_key(std::string_view ctrlsource) const {
  const std::string table = data_form::table_part(ctrlsource);
  if (tabla_principal && table == tabla_principal->name()) {
    const AnyColumn* column = column_named(*tabla_principal, ctrlsource);
    return names(oCapa ? oCapa->tables.key : clave, column);
  }
  if (tabla_lineas && table == tabla_lineas->name()) {
    const AnyColumn* column = column_named(*tabla_lineas, ctrlsource);
    const Index* order = oCapa ? oCapa->tables.lines_order : orden_lineas;
    // Only a layer supplies a line number column.
    const bool numbered = oCapa && column && oCapa->tables.line_number == column;
    return numbered || names(oCapa ? oCapa->tables.link : enlace_lineas, column) ||
           (order && names(order->columns(), column));
  }
  return false;
}

}  // namespace compras::forms
