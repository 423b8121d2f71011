#pragma once

#include <string_view>

#include "formsdv/app.h"

namespace compras::forms {

/// Asks for the password that guards a station's counters. True only when the current company has
/// that station and the user typed its password.
bool passwrd(App& app, std::string_view station);

}  // namespace compras::forms
