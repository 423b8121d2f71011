#pragma once

#include <exception>

#include "context/session.h"

namespace compras {

/// The handler of unexpected errors. By now the action has been rolled back: it logs the error in
/// the data folder and tells the user, and the application carries on.
void onerror(Session& s, const std::exception& error);

}  // namespace compras
