#pragma once

#include <string_view>

#include "context/session.h"

namespace compras {

/// Lists the latest invoice lines of an article, of a supplier, or of both; either may be empty.
void show_last_purchases(Session& s, std::string_view supplier, const ArticleKey& article);

}  // namespace compras
