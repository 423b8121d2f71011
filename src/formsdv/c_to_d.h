#pragma once

#include <string_view>

#include "platform/values/date.h"

namespace compras::forms {

/// The date written as day/month/year, where two-digit years are of the twentieth century; the
/// empty date for any other text.
Date c_to_d(std::string_view text);

}  // namespace compras::forms
