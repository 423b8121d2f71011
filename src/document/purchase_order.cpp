/*
 * Moves an order line's served quantity and the pending stock by the same signed amount, so a call
 * with the negated quantity undoes both.
 */
#include "document/purchase_order.h"

#include "posting/stock.h"
#include "schema/purchases.h"
#include "session/lookups.h"

namespace compras {

Cursor* serve_order(Session& s, const Header& header, Int lineaped, const Receipt& goods) {
  using schema::lineacom;
  if (header.pedido == 0 || lineaped == 0) return nullptr;
  if (ok_lcom(s, {header.serie, header.pedido}, lineaped) != Lookup::found) return nullptr;
  Cursor& ordered = s.cursor(lineacom);
  // A zero quantity posts nothing but still answers the line.
  if (goods.cantidad.is_zero()) return &ordered;
  ordered.update({lineacom.servido = ordered[lineacom.servido] + goods.cantidad});
  dsc_alm(s, goods.article, goods.almacen, goods.cantidad);
  return &ordered;
}

}  // namespace compras
