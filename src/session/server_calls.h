#pragma once

// What the document screens ask of the server itself: numbers, messages and transaction levels.

#include <string>

#include "context/session.h"

namespace compras {

/// The number for a new document of the current company. When the server fails it is 1, and
/// `sys_bd_error` is negative.
Int danum_sq(Session& s, const Table& header, std::string_view serie);

/// The same for a new line of a document.
Int dalin_sq(Session& s, const Table& lines, const DocumentKey& document);

/// How the messages of this connection are read after a commit.
inline constexpr std::string_view kReadMessages = "SELECT * FROM xxxmsg WHERE sp_id=@@SPID";

/// Adds to `m_error` what the server has to tell this connection, without repeats, and answers it.
/// In local mode it does nothing.
std::string tra_msg(Session& s);

/// The number of open transaction levels. When the server fails it is 0, and `sys_bd_error` is
/// negative.
Int sqlnivel(Session& s);

enum class Closing { commit, rollback };

/// Closes transaction levels until no more than `level` are open. False when one would not close,
/// which it tells the user, or when the level could not be read. What the server says of a refusal
/// joins `m_error`, as a server error.
bool sqlhniv(Session& s, Closing how, Int level);

/// Does nothing. Programs of the suite still call it.
template <typename... Arguments>
bool trae(const Arguments&...) {
  return true;
}

}  // namespace compras
