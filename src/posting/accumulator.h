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

}  // namespace compras
