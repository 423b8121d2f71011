#pragma once

// Clients send only their rows. To take back what those rows had posted, the server keeps each one
// as it was before its first change, in `xxxcambios`, until the recompute has dealt with it.

#include <array>
#include <string>
#include <vector>

#include "schema/documents.h"

namespace compras {

/// While this setting is "on", a connection's writes are the server's own: they are not recorded,
/// and they may change what has been posted.
inline constexpr std::string_view kPostingSetting = "compras.recalculo";

/// The channel on which the server tells the recompute process that documents wait.
inline constexpr std::string_view kRecomputeChannel = "compras_recalculo";

/// How the recompute process names its connection, by which clients know that it is at work.
inline constexpr std::string_view kRecomputeProcessName = "compras --recalcular";

/// What the client is told when the server has not finished its documents in time.
inline constexpr std::string_view kLateRecompute =
    "El servidor aún no ha recalculado lo guardado\rLo hará en cuanto pueda";

struct DocumentTables {
  const schema::DocumentHeader& header;
  const schema::DocumentLine& lines;
};

/// The documents that the server recomputes.
const std::array<DocumentTables, 3>& recomputed_documents();

/// The PostgreSQL statements that create the record of changes, and keep clients from writing the
/// columns that the recompute owns.
std::vector<std::string> recompute_objects();

}  // namespace compras
