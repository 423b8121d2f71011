#pragma once

#include <string>
#include <string_view>

#include "context/session.h"

namespace compras {

/// Lets the user pick a payment method, from the first at or after `start`, and leaves it current.
std::string sel_fpag(Session& s, std::string_view start = {});

}  // namespace compras
