#pragma once

#include <string_view>

#include "context/session.h"

namespace compras {

/// Starts a program: loads the user's rights for its code, and the company's settings. The caller
/// refuses entry itself when `der_permiso` is false. Throws `QuitApplication` when the current
/// company cannot be found.
void segurida(Session& s, std::string_view program);

/// The current user's rights in a program: all without a row, none when the server does not answer.
Rights rights_in(Session& s, std::string_view program);

/// Copies the current company's settings into the session, and puts the company in the main
/// window's title. After a change of company, run `ok_emp` first.
void valores(Session& s);

}  // namespace compras
