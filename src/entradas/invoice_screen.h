#pragma once

#include "context/programs.h"

namespace compras::entradas {

/// "entradas": the screen on which supplier invoices are typed.
void add_invoice_programs(Programs& programs);

}  // namespace compras::entradas
