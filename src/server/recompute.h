#pragma once

// In the server modes clients write only their documents' rows. What those rows post (totals,
// stock and costs, statistics, order quantities, risk, instalments and automatic payments) is
// posted here, by the very code that posts it in local mode, run over the server's own tables.

#include <filesystem>
#include <functional>

#include "platform/sql/connection.h"

namespace compras {

/// Posts every document whose rows clients have changed or deleted, or that they have queued in
/// `cambiar`. Each is one transaction that also takes it off the record and the queue, so that what
/// is left undone waits for the next time. Within a company they take turns. The findings of each
/// go to the messages of the connection that queued or last changed it, once: a document that is
/// refused waits, whole, until it is changed or queued again. One whose rows others held waits
/// to be tried again: its rows are marked as held, and whoever saved them is told so once.
///
/// `server` has no transaction open; `data_folder` holds the configuration that posting reads.
enum class Recomputed {
  all,        ///< Posted, or refused.
  some_busy,  ///< Some were left for another try.
  unknown,    ///< The server could not say what waits.
};
enum class Whose {
  all,           ///< The recompute process's.
  own_and_left,  ///< A client's without the process: its own, and what connections gone left.
};
/// Told before each document and after the last, when some of the round's were left by others.
using RecomputeProgress = std::function<void(Int done, Int total)>;
struct RecomputeScope {
  Whose whose = Whose::all;
  RecomputeProgress progress;
};
Recomputed recompute_queued(sql::Connection& server, const std::filesystem::path& data_folder,
                            const RecomputeScope& scope = {});

}  // namespace compras
