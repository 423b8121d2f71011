#pragma once

#include <string>
#include <string_view>

#include "formsdv/base/form.h"

namespace compras::forms {

/// Applies to a form, once its own controls exist, what its users have changed in it: the user's
/// own customisation table of that name, else the default one. In edit mode it applies the table
/// being designed, and hands the form's mouse, moves and resizes to the designer.
/// Answers the table's file; "" when there is none.
std::string setobjetos(Form& form, std::string_view cTablaSet);

}  // namespace compras::forms
