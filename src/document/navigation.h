#pragma once

#include <optional>

#include "costing/header.h"
#include "mirror/mirror.h"

namespace compras {

/// The orders in which documents are browsed, numbered as the server's navigations.
enum class SearchOrder { by_number, by_supplier, by_reference, by_date };

/// Makes the first, previous, next or last document of the company current in its table, counting
/// from what has been typed. `shown` is the stored document on screen, if there is one. False when
/// there is nothing to show.
bool encontrar(Session& s, const Header& typed, const std::optional<DocumentKey>& shown,
               SearchOrder order, Direction direction);

}  // namespace compras
