#pragma once

#include <string>

#include "context/session.h"

namespace compras {

/// Establishes who is working. Asks for the user unless one is given or there is only one, and for
/// the password when that user has one. False when nobody has signed in.
[[nodiscard]] bool sign_in(Session& s, std::string usuario);

/// Establishes the company. Asks unless one is given or the user has only one. False, after saying
/// why, when it does not exist or the user may not enter it.
[[nodiscard]] bool choose_company(Session& s, std::string empresa);

/// Asks the user for a new password; an empty one removes it.
void change_password(Session& s);

}  // namespace compras
