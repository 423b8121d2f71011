#pragma once

#include "albpro/lots.h"

namespace compras::albpro {

/// Asks which lot the goods of a line belong to or, for an article with serial numbers, the number
/// of each unit. What is entered replaces what the line had; with nothing entered, that stays.
void pon_lot(Session& s, const TracedLine& line);

}  // namespace compras::albpro
