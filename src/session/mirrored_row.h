#pragma once

// Writing a row in every storage mode: to the local table and, in the server modes, through its
// mirror. For the steps of a `UserAction`: a refusal of the server becomes a server error with the
// message `failure`, and answers false.

#include <string_view>

#include "context/session.h"

namespace compras {

[[nodiscard]] bool insert_row(Session& s, Cursor& row, const Assignments& values,
                              std::string_view failure);
[[nodiscard]] bool update_row(Session& s, Cursor& row, const Assignments& values,
                              std::string_view failure);
[[nodiscard]] bool erase_row(Session& s, Cursor& row, std::string_view failure);

}  // namespace compras
