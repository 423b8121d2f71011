#pragma once

// Callers write their statements for a Transact-SQL server. This is what they mean to the others.

#include <string>
#include <string_view>

#include "platform/sql/connection.h"

namespace compras::sql {

enum class Verb {
  begin,        ///< "BEGIN TRAN", with or without a name.
  commit,       ///< "COMMIT" or "COMMIT TRAN", likewise.
  rollback,     ///< "ROLLBACK" or "ROLLBACK TRAN", likewise.
  count_level,  ///< "SELECT @@TRANCOUNT".
  process_id,   ///< "SELECT @@SPID".
  savepoint,    ///< "SAVEPOINT", "RELEASE" or "ROLLBACK TO".
  select,
  other,
};

Verb verb_of(std::string_view statement);

/// The statement in the words of that dialect. Quoted text and comments are left as they stand.
std::string translate(std::string_view statement, Dialect dialect);

/// Whether it is a single query, with no word in it that could make it write.
bool only_reads(std::string_view statement);

}  // namespace compras::sql
