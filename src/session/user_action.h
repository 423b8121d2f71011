#pragma once

#include <functional>
#include <string_view>

#include "context/session.h"

namespace compras {

inline constexpr std::string_view kSaveFailed =
    "Error (1) salvando registro. OPERACION NO REALIZADA";

/// Something that a user does to the books, all of it or none. Its steps answer false to give up:
/// after telling the user why, or after a server error, which `perform` reports.
struct UserAction {
  TableList locked{};  ///< Nobody else may hold these files, or any of their records.

  /// Judges and numbers, under the locks but before the server's transaction begins.
  std::function<bool()> prepare{};
  std::function<bool()> write;

  std::string_view failure = kSaveFailed;  ///< What to say after a server error,
  std::string_view commit_failure{};       ///< and when it was the commit's, if that differs.
};

/// Runs the action as one transaction, with one tested commit. When it is done, its warnings and
/// the server's have joined `m_error`; when not, the user has been told and nothing has changed.
[[nodiscard]] bool perform(Session& s, const UserAction& action);

/// Marks the current user as working in the books, or as gone. In the server modes it is one
/// statement, which commits itself. False when it could not be marked, which the user has been
/// told; a user that is gone is marked nowhere.
bool mark_in_use(Session& s, bool in_use);

/// Tests the result of a write to the server. A failure becomes a server error with that message.
[[nodiscard]] bool sent(Session& s, const sql::Result& result, std::string_view failure);

/// Tests a lookup on which a write depends. A failed one becomes a server error.
[[nodiscard]] bool answered(Session& s, Lookup lookup);

}  // namespace compras
