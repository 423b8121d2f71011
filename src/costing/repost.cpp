/*
 * Moves document lines in and out of the books, sending an invoice's to the statistics and a
 * note's straight to stock. `run` hands one `Repost` to the caller's postings; it collects the
 * articles they touch, and their empty stocks are cleared once the postings have returned.
 */
#include "costing/repost.h"

#include "costing/landed_cost.h"
#include "costing/statistics.h"

namespace compras {
namespace {

// Goods go in as they will come out: by what the line records, never by the landed cost itself.
Purchase purchase_of(const Header& header, const Posted& posted) {
  const Movement goods{.article = posted.article(),
                       .almacen = posted.ua,
                       .cantidad = posted.uc,
                       .value = posted.up * posted.uc,
                       .en_euro = header.en_euro,
                       .reposting = true};
  // An invoice with an `albaran` is marked as coming from a note, which keeps its goods from
  // entering stock twice.
  return {goods, header.supplier, header.fecha, header.albaran != 0};
}

}  // namespace

void Repost::run(Session& s, const std::function<void(Repost&)>& postings) {
  Repost books(s);
  postings(books);
  for (const ArticleKey& article : books.moved_) clear_empty_stock(s, article);
}

void Repost::take_out(const Header& header, const Posted& posted) {
  const Purchase purchase = purchase_of(header, posted);
  if (header.is_invoice()) {
    d1s_len(s_, purchase);
  } else {
    ds1_alm(s_, purchase.goods);
  }
  moved_.insert(posted.article());
}

Posted Repost::put_in(const Header& header, const Line& line) {
  const Decimal landed = aj_a_imp(s_, line.total_l, header.en_euro, header, rules_);
  // Rounded before the division, so that the unit cost belongs to the quantity recorded. A landed
  // cost of 190 for 4 units records 47.5, and `purchase_of` multiplies back from there.
  const Decimal uc = line.cantidad.round(AnyColumn::kOpenDecimals);
  const Posted posted{uc,        ratio_or_zero(landed, uc), line.almacen, line.raiz, line.talla,
                      line.color};

  const Purchase purchase = purchase_of(header, posted);
  const CostPrice price{header.divisa, line.a_pre};
  if (header.is_invoice()) {
    i1s_len(s_, purchase, price);
  } else {
    im1_alm(s_, purchase.goods, price);
  }
  moved_.insert(posted.article());
  return posted;
}

}  // namespace compras
