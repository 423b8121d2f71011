#pragma once

#include "context/programs.h"

namespace compras {

/// `reclib1` and `reclib2`: the screens that ask for an import table and take it in.
void add_intake_programs(Programs& programs);

}  // namespace compras
