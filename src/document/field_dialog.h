#pragma once

#include "context/session.h"
#include "platform/ui/items.h"

namespace compras {

/// A dialog that edits one variable of a screen in place.
void field_dialog(Session& s, std::string title, std::string label, ui::Field field);

}  // namespace compras
