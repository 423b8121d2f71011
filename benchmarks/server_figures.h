#pragma once

#include "figures.h"

namespace compras::bench {

/// A client of the server across a link that delays, with the recompute beside the server.
void add_server_figures(Figures& figures);

}  // namespace compras::bench
