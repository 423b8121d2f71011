#pragma once

#include "figures.h"

namespace compras::bench {

/// The supplier intake: its cost over plain INSERTs, how it scales, and its memory.
void add_intake_figures(Figures& figures);

}  // namespace compras::bench
