#pragma once

// Stock quantities: `exist` holds them by article and warehouse. Services are never stocked, and an
// article that is not on file is posted all the same.

#include <functional>
#include <optional>
#include <string_view>

#include "context/session.h"

namespace compras {

/// How far `ims_alm` takes kits apart.
struct KitExplosion {
  static constexpr int kAllLevels = -1;

  bool especial = false;   ///< Also those of kind "F".
  int nivel = kAllLevels;  ///< With 0, a kit leaves as an article of its own.
};

/// Issues goods at their average cost, kits as their components, and answers that cost (`sys_sx`).
/// Stock that goes negative is a warning. A kit that contains itself is reported and posts nothing.
std::optional<Decimal> ims_alm(Session& s, const ArticleKey& article, std::string_view almacen,
                               const Decimal& cantidad, KitExplosion kits = {});

/// Adds to what is ordered from suppliers and not yet received.
void imc_alm(Session& s, const ArticleKey& article, std::string_view almacen,
             const Decimal& cantidad);

/// Takes from it.
void dsc_alm(Session& s, const ArticleKey& article, std::string_view almacen,
             const Decimal& cantidad);

// For the postings with value.

/// The postings' own cursor on `articulo`, on that article or past the end.
Cursor& posted_article(Session& s, const ArticleKey& article);

/// Adds to one counter of the article's `exist` row, and answers what it then holds.
Decimal add_to_stock(Session& s, const ArticleKey& article, std::string_view almacen,
                     const DecimalColumn& counter, const Decimal& cantidad);

/// Changes the article's `arti2` row by the accumulator rule. `en_euro` marks a new one.
void revalue(Session& s, const ArticleKey& article, bool en_euro,
             const std::function<Assignments(const Cursor& row)>& change);

}  // namespace compras
