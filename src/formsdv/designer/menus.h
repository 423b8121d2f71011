#pragma once

#include "formsdv/designer/design.h"

class QPoint;

namespace compras::forms {

/// Opens at a point of the screen the designer's menu for what was clicked: `addobjt` for a form or
/// a container, `edtgrid` for a grid or a column, `edtobjt` for any other control.
void open_design_menu(const Design& design, const Clicked& at, const QPoint& on_screen);

}  // namespace compras::forms
