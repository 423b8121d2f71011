#pragma once

#include "entradas/terminal_import.h"

namespace compras::entradas {

/// Asks for a portable terminal's file and a warehouse, and imports the file. Answers whether it
/// did.
bool tolvin2(Session& s, const TerminalTarget& target);

}  // namespace compras::entradas
