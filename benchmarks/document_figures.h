#pragma once

#include "figures.h"

namespace compras::bench {

/// What a clerk waits for on the document screens, on small books and on large ones, and what a
/// line save costs over the wire to a server.
void add_document_figures(Figures& figures);

}  // namespace compras::bench
