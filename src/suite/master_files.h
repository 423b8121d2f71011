#pragma once

#include "context/programs.h"
#include "formsdv/app.h"

namespace compras {

/// The files that the document screens open from their "$" buttons: "PROVEEDO", "ARTICULO",
/// "crea_art" and "FPAGO". Each takes the code to show and gives back the one shown last.
void add_master_file_programs(Programs& programs, forms::App& app);

}  // namespace compras
