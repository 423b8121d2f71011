#pragma once

#include "context/session.h"

namespace compras {

/// Offers the registered programs until the user leaves.
void main_menu(Session& s);

}  // namespace compras
