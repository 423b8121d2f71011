#pragma once

#include "formsdv/designer/design.h"

namespace compras::forms {

/// For as long as the form lives, a right click opens the designer's menus, controls can be
/// dragged, and the form's own moves and resizes are recorded.
void start_designing(Design design);

}  // namespace compras::forms
