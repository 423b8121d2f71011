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

/// How a write ended where another user may, since the row was read, have deleted it or stored one
/// of its key. Only a server error has been said; a local row may be written all the same, for the
/// caller's transaction to undo.
enum class Written {
  done,
  gone,   ///< The row is no longer stored, here or on the server.
  taken,  ///< A row of the new row's key is stored: it was not written.
  failed,
};

/// These send the row through `mirror` in the server modes, and not at all when it is null.
[[nodiscard]] Written insert_new_row(Session& s, Cursor& row, const Assignments& values,
                                     std::string_view failure, const Mirror* mirror);
[[nodiscard]] Written update_stored_row(Session& s, Cursor& row, const Assignments& values,
                                        std::string_view failure, const Mirror* mirror);
[[nodiscard]] Written erase_stored_row(Session& s, Cursor& row, std::string_view failure,
                                       const Mirror* mirror);

/// What the user is told when the row that they changed or deleted is no longer stored,
inline constexpr std::string_view kRowGone = "El registro ya no existe";
/// and when another has taken the key of a new one.
inline constexpr std::string_view kKeyTaken = "Ya existe un registro con ese código";

}  // namespace compras
