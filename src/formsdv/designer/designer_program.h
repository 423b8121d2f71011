#pragma once

#include "context/programs.h"
#include "formsdv/app.h"

namespace compras::forms {

/// Adds "DISENO", which lets the user choose one of `app.designable_forms` and opens it in edit
/// mode: on their own table or, with the right to modify in that form, on the default one.
void add_designer_programs(Programs& programs, App& app);

}  // namespace compras::forms
