#pragma once

// Writing a row in every storage mode: to the local table and, in the server modes, through its
// mirror. For the steps of a `UserAction`: a refusal of the server becomes a server error with the
// message `failure`, and answers false.

#include <string_view>

#include "context/session.h"
#include "mirror/mirror.h"

namespace compras {

[[nodiscard]] bool insert_row(Session& s, Cursor& row, const Assignments& values,
                              std::string_view failure);
[[nodiscard]] bool update_row(Session& s, Cursor& row, const Assignments& values,
                              std::string_view failure);
[[nodiscard]] bool erase_row(Session& s, Cursor& row, std::string_view failure);

/// Another user may have deleted a stored row since it was read. These change it only where it is
/// still there: missing, with nothing said, when it is not, here or on the server; failed after a
/// server error. The local row is changed all the same, for the caller's transaction to undo.
[[nodiscard]] Lookup update_stored_row(Session& s, Cursor& row, const Assignments& values,
                                       std::string_view failure);
[[nodiscard]] Lookup erase_stored_row(Session& s, Cursor& row, std::string_view failure);
/// The same on the server alone, for the local row that the cursor stands on, already changed.
[[nodiscard]] Lookup send_stored_update(Session& s, const Mirror& mirror, const Cursor& row,
                                        std::string_view failure);

/// What the user is told when the row that they changed or deleted is no longer stored.
inline constexpr std::string_view kRowGone = "El registro ya no existe";

}  // namespace compras
