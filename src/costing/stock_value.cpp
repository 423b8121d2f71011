/*
 * Keeps stock quantities and stock value in step. Movements in and out share one routine that
 * signs the quantity, changes the warehouse stock or the reservation, and then revalues the
 * article's `arti2` row. The public functions around it differ in whether they first convert the
 * value to the book currency and in how a new row is marked. The article's cost price is set
 * separately, after the goods have moved.
 */
#include "costing/stock_value.h"

#include "context/key_conditions.h"
#include "posting/money.h"
#include "posting/stock.h"
#include "schema/sales.h"
#include "schema/stock.h"

namespace compras {
namespace {

using schema::arti2;
using schema::articulo;
using schema::exist;

enum class Sense { in, out };

// `cantidad` is signed: goods going out lower the reservation. The order line takes the movement's
// warehouse in both directions.
void reserve(Session& s, const OrderLine& line, std::string_view almacen, const Decimal& cantidad) {
  using schema::lineaped;
  const Condition of_line = of_document(s, lineaped, line.pedido) && lineaped.linea == line.linea;
  for (Cursor& row : s.cursor(lineaped, "stock").scan(of_line)) {
    row.update(
        {lineaped.reservado = row[lineaped.reservado] + cantidad, lineaped.almacen = almacen});
  }
}

/// Answers whether there was anything to move.
bool move_goods(Session& s, const Movement& goods, Sense sense, bool new_row_in_euros) {
  // Stopping at 0 here also protects the division by `goods.cantidad` further down.
  if (goods.cantidad.is_zero() || posted_article(s, goods.article)[articulo.servicio]) return false;

  const Decimal cantidad = sense == Sense::in ? goods.cantidad : -goods.cantidad;
  add_to_stock(s, goods.article, goods.almacen, goods.reserved_for ? exist.stock_rese : exist.stock,
               cantidad);
  if (goods.reserved_for) reserve(s, *goods.reserved_for, goods.almacen, cantidad);

  // From 10 units worth 100, taking in 5 worth 80 leaves 15 units worth 180, an average cost of 12
  // and a last cost of 16.
  revalue(s, goods.article, new_row_in_euros, [&](const Cursor& row) {
    const Decimal units = row[arti2.e_vidau] + cantidad;
    const Decimal value = row[arti2.e_vidap] + (sense == Sense::in ? goods.value : -goods.value);
    // A stock of 4 units worth 50 from which 4 worth 40 are taken has 10 left over. Normally that
    // is dropped with the last unit; while reposting it stays, so that putting 4 back at 44 gives
    // 54.
    Assignments values{arti2.e_vidau = units,
                       arti2.e_vidap = units.is_zero() && !goods.reposting ? 0 : value,
                       arti2.costemed = ratio_or_zero(value, units)};
    if (sense == Sense::in) values.push_back(arti2.ult_coste = goods.value / goods.cantidad);
    return values;
  });
  return true;
}

void take_in(Session& s, const Movement& goods, const CostPrice& price, bool new_row_in_euros) {
  // A service or a quantity of 0 moves nothing and so leaves the cost price alone.
  if (move_goods(s, goods, Sense::in, new_row_in_euros) && s.sys_ca)
    set_cost_price(s, goods, price);
}

}  // namespace

void im0_alm(Session& s, const Movement& goods, const CostPrice& price) {
  take_in(s, goods, price, s.books_in_euros());
}

void ime_alm(Session& s, const Movement& goods, const CostPrice& price) {
  take_in(s, goods, price, false);
}

void ds0_alm(Session& s, const Movement& goods) {
  move_goods(s, goods, Sense::out, s.books_in_euros());
}

void im1_alm(Session& s, Movement goods, const CostPrice& price) {
  im0_alm(s, in_books(s, std::move(goods)), price);
}

void ds1_alm(Session& s, Movement goods) { ds0_alm(s, in_books(s, std::move(goods))); }

Movement in_books(const Session& s, Movement goods) {
  // `en_euro` still names the document's currency afterwards, so converting the result again would
  // convert the value twice. Pass it to `im0_alm` or `ds0_alm`, not to `im1_alm` or `ds1_alm`.
  goods.value = in_books(s, goods.value, goods.en_euro);
  return goods;
}

void clear_empty_stock(Session& s, const ArticleKey& article) {
  // The condition on `e_vidau` leaves articles that still have units untouched.
  s.db.update(arti2, {arti2.e_vidap = 0}, of_article(s, arti2, article) && arti2.e_vidau == 0);
}

void set_cost_price(Session& s, const Movement& goods, const CostPrice& price) {
  Cursor& article = posted_article(s, goods.article);
  if (article.at_end()) return;
  const bool in_euros = article[articulo.en_eurodf];
  const Decimal prec_coste =
      price.precio ? convert(s, *price.precio, goods.en_euro, in_euros)
                   : convert(s, goods.value / goods.cantidad, s.books_in_euros(), in_euros);
  article.update({articulo.prec_coste = prec_coste, articulo.divisa = price.divisa});
}

}  // namespace compras
