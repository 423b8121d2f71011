#pragma once

#include "context/session.h"

namespace compras {

/// Makes the local rows of any table that meet a condition those of the server, so that the code
/// after it reads the same in every mode. In local mode it does nothing. False, with no message
/// and nothing changed, when the server does not answer.
[[nodiscard]] bool refresh_rows(Session& s, const Table& table, const Condition& where);

}  // namespace compras
