#pragma once

#include "context/session.h"

namespace compras {

/// Shows the stock, warehouse by warehouse, of the articles that match a code in which "*" and "?"
/// are wildcards. Without any it is `a_exist1`.
void a_exist(Session& s, const ArticleKey& typed);

/// Shows the stock of one article, warehouse by warehouse.
void a_exist1(Session& s, const ArticleKey& article);

}  // namespace compras
