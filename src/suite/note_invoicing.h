#pragma once

#include <string_view>

#include "context/session.h"

namespace compras {

/// After asking, turns a supplier's pending delivery notes into invoices: one for all those that
/// share their conditions. Their risk moves from "P" to "F"; the stock and the purchase orders,
/// which the notes have already moved, stay as they are.
void entalbm(Session& s, std::string_view supplier);

}  // namespace compras
