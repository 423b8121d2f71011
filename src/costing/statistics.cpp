/*
 * Posts supplier invoice lines into monthly figures per article and supplier. Putting in and
 * taking out mirror each other: both convert the value to the book currency, move the stock unless
 * a note has done so, and then change the month's units and value by opposite amounts.
 */
#include "costing/statistics.h"

#include "posting/accumulator.h"
#include "posting/stock.h"
#include "schema/parties.h"
#include "schema/stock.h"

namespace compras {
namespace {

using schema::acump;

/// What a month's row copies when it is created, and keeps.
Assignments classification(Session& s, const Purchase& purchase) {
  using schema::proveedo;
  // Asks for a cursor under its own name, not the unnamed one that `calcula2` reads the supplier
  // from.
  Cursor& supplier = s.cursor(proveedo, "statistics");
  supplier.find(proveedo.empresa == s.empresa_actual && proveedo.codigo == purchase.supplier);
  return {acump.familia = posted_article(s, purchase.goods.article)[schema::articulo.familia],
          acump.tipo = supplier[proveedo.tipo], acump.zona = supplier[proveedo.zona],
          acump.en_euro = s.books_in_euros()};
}

void add_to_month(Session& s, const Purchase& purchase, const Decimal& units,
                  const Decimal& value) {
  Assignments key = article_key(s, acump, purchase.goods.article);
  key.insert(key.end(), {acump.cliente = purchase.supplier, acump.anio = purchase.fecha.year(),
                         acump.mes = purchase.fecha.month()});
  const auto change = [&](const Cursor& row) -> Assignments {
    return {acump.entrada_u = row[acump.entrada_u] + units,
            acump.entrada_p = row[acump.entrada_p] + value};
  };
  // The classification is handed over as a function, so the article and supplier are looked up
  // when `accumulate` calls it and not before.
  accumulate(s, acump, std::move(key), change, [&] { return classification(s, purchase); });
}

}  // namespace

void i0s_len(Session& s, const Purchase& purchase, const CostPrice& price) {
  // Also keeps a quantity of 0 away from the division by units in `set_cost_price`.
  if (purchase.goods.cantidad.is_zero()) return;
  const Movement goods = in_books(s, purchase.goods);
  if (!purchase.from_note) im0_alm(s, goods, price);
  add_to_month(s, purchase, goods.cantidad, goods.value);
  // Governed by `sys_cf`, apart from the `sys_ca` that `im0_alm` obeys. It applies to goods that
  // came with a note too.
  if (s.sys_cf) set_cost_price(s, goods, price);
}

void d0s_len(Session& s, const Purchase& purchase) {
  if (purchase.goods.cantidad.is_zero()) return;
  const Movement goods = in_books(s, purchase.goods);
  if (!purchase.from_note) ds0_alm(s, goods);
  add_to_month(s, purchase, -goods.cantidad, -goods.value);
}

}  // namespace compras
