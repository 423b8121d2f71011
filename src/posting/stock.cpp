/*
 * Posts stock movements and values what leaves the warehouse. `ims_alm` works in two passes:
 * `Issue` first opens kits into plain goods and adds up the services, and only if that succeeds is
 * each good taken out at its average cost. Quantities and values go through `accumulate`, the
 * quantities by warehouse and the values by article. Article lookups share one cursor, so a row is
 * good only until the next lookup.
 */
#include "posting/stock.h"

#include <algorithm>
#include <vector>

#include "context/key_conditions.h"
#include "context/messages.h"
#include "platform/values/text.h"
#include "posting/accumulator.h"
#include "schema/stock.h"

namespace compras {
namespace {

using schema::arti2;
using schema::articulo;
using schema::exist;
using schema::linkit;

std::string name_of(const ArticleKey& article) {
  return std::string(trim(article.raiz)).append(trim(article.talla)).append(trim(article.color));
}

struct Component {
  ArticleKey article;
  Decimal cantidad;
};

// Collects all rows before any is followed up: a component may be a kit itself, and opening it
// scans `linkit` with the same cursor.
std::vector<Component> components_of(Session& s, const ArticleKey& kit) {
  std::vector<Component> components;
  for (const Cursor& row : s.cursor(linkit, "stock").scan(of_article(s, linkit, kit))) {
    components.push_back({{row[linkit.comp_raiz], row[linkit.comp_talla], row[linkit.comp_color]},
                          row[linkit.cantidad]});
  }
  return components;
}

/// What leaves the warehouse for an article, worked out before anything is posted.
struct Issue {
  Session& s;
  bool especial;
  std::vector<Component> goods;
  Decimal cost_of_services;
  // The kits on the path down to the current item, not all those met: a kit may appear twice side
  // by side, but not inside itself.
  std::vector<RecordId> open_kits;

  /// False, after reporting it, when it meets a kit inside itself.
  bool add(const Component& item, int nivel) {
    const Cursor& article = posted_article(s, item.article);
    if (article[articulo.servicio]) {
      // Services add cost but never reach `goods`, so they move no stock.
      cost_of_services += article[articulo.prec_coste] * item.cantidad;
      return true;
    }
    if (std::ranges::find(open_kits, article.record()) != open_kits.end()) {
      mete_err(s,
               "El kit " + name_of(item.article) + " se contiene a sí mismo: no se ha dado salida");
      return false;
    }
    const std::string kit = article[articulo.kit];
    const bool unlimited = nivel == KitExplosion::kAllLevels;
    // A "K" kit is opened whenever the level allows it, an "F" kit only if `especial` is set as
    // well. A kit that is not opened goes out as an article of its own.
    if ((kit == "K" || (kit == "F" && especial)) && (unlimited || nivel > 0)) {
      // `kAllLevels` is handed down unchanged; any other level drops by one with each kit opened.
      return add_components(item, article.record(), unlimited ? nivel : nivel - 1);
    }
    goods.push_back(item);
    return true;
  }

  bool add_components(const Component& kit, RecordId record, int nivel) {
    open_kits.push_back(record);
    for (const Component& component : components_of(s, kit.article)) {
      // Quantities multiply on the way down: 2 kits with 3 boxes of 4 parts each take out 24
      // parts. On failure `open_kits` is left as it is, since the caller gives up the whole issue.
      if (!add({component.article, kit.cantidad * component.cantidad}, nivel)) return false;
    }
    open_kits.pop_back();
    return true;
  }
};

/// Answers the cost of what it takes out.
Decimal issue_at_average_cost(Session& s, const Component& item, std::string_view almacen) {
  // A shortage is only reported; the goods still go out and the counter stays negative.
  if (add_to_stock(s, item.article, almacen, exist.stock, -item.cantidad) < 0) {
    mete_err(s, "No hay stock del articulo " + name_of(item.article));
  }
  Decimal costemed;
  revalue(s, item.article, s.books_in_euros(), [&](const Cursor& row) -> Assignments {
    costemed = row[arti2.costemed];
    const Decimal units = row[arti2.e_vidau] - item.cantidad;
    // Valuing the remaining units at the same average leaves that average unchanged: of 10 units
    // at 5, taking out 3 leaves 7 worth 35 and answers 15.
    return {arti2.e_vidau = units, arti2.e_vidap = costemed * units};
  });
  return costemed * item.cantidad;
}

}  // namespace

std::optional<Decimal> ims_alm(Session& s, const ArticleKey& article, std::string_view almacen,
                               const Decimal& cantidad, KitExplosion kits) {
  Issue issue{s, kits.especial};
  // A kit inside itself ends here, before any stock has been posted.
  if (!issue.add({article, cantidad}, kits.nivel)) return std::nullopt;
  Decimal sys_sx = issue.cost_of_services;
  for (const Component& item : issue.goods) sys_sx += issue_at_average_cost(s, item, almacen);
  return sys_sx;
}

void imc_alm(Session& s, const ArticleKey& article, std::string_view almacen,
             const Decimal& cantidad) {
  // Services have no stock, so nothing is counted as `stock_pedi`; `dsc_alm` passes through this
  // test too.
  if (posted_article(s, article)[articulo.servicio]) return;
  add_to_stock(s, article, almacen, exist.stock_pedi, cantidad);
}

void dsc_alm(Session& s, const ArticleKey& article, std::string_view almacen,
             const Decimal& cantidad) {
  imc_alm(s, article, almacen, -cantidad);
}

Cursor& posted_article(Session& s, const ArticleKey& article) {
  Cursor& row = s.cursor(articulo, "stock");
  row.find(of_article(s, articulo, article));
  return row;
}

// Answers the counter's new value, which `issue_at_average_cost` uses to detect a shortage. A
// negative `cantidad` takes out.
Decimal add_to_stock(Session& s, const ArticleKey& article, std::string_view almacen,
                     const DecimalColumn& counter, const Decimal& cantidad) {
  Assignments key = article_key(s, exist, article);
  key.push_back(exist.almacen = almacen);
  Decimal held;
  accumulate(s, exist, std::move(key), [&](const Cursor& row) -> Assignments {
    held = row[counter] + cantidad;
    return {counter = held};
  });
  return held;
}

// `change` gets the article's current row and answers the new values, so a caller can also pick up
// figures from it, such as the average cost.
void revalue(Session& s, const ArticleKey& article, bool en_euro,
             const std::function<Assignments(const Cursor& row)>& change) {
  accumulate(s, arti2, article_key(s, arti2, article), change,
             [&]() -> Assignments { return {arti2.en_euro = en_euro}; });
}

}  // namespace compras
