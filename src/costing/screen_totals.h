#pragma once

#include "costing/header.h"

namespace compras {

/// Computes every total of a header from its bracket sums, and then its import costs. Answers false
/// when it refuses: it has then told the user why, and changed nothing. In the server modes the
/// totals are the server's work: it does nothing and answers true.
bool calcula2(Session& s, Header& header);

}  // namespace compras
