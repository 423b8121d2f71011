#pragma once

#include <functional>

#include "context/session.h"

namespace compras {

/// The rule by which stock, statistics and risk are posted. `change` gives the new values of each
/// row of the key, of which there is normally one. When there is none, it is shown an empty row,
/// and its values are inserted with the key and with what `on_insert` adds. No caller's cursor
/// moves.
void accumulate(Session& s, const Table& table, Assignments key,
                const std::function<Assignments(const Cursor& row)>& change,
                const std::function<Assignments()>& on_insert = {});

/// The first columns of the key of an article's row in such a table.
template <typename AnyTable>
Assignments article_key(const Session& s, const AnyTable& table, const ArticleKey& article) {
  return {table.empresa = s.empresa_actual, table.raiz = article.raiz, table.talla = article.talla,
          table.color = article.color};
}

}  // namespace compras
