#pragma once

#include "context/programs.h"
#include "formsdv/app.h"

namespace compras {

/// "ENT_LIS" and "ALBP_LIS", which list the documents of suppliers, and `eje_cong`, which lists the
/// master file that its argument names, or one that the user chooses.
void add_listing_programs(Programs& programs, forms::App& app);

}  // namespace compras
