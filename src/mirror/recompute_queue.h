#pragma once

#include <functional>

#include "context/session.h"

namespace compras {

enum class QueueStep { local_row, server_delete, commit, server_insert, done };

struct QueueOptions {
  int commits = 1;                        ///< How many transaction levels the commit closes.
  std::function<void(QueueStep)> before;  ///< Told of each step, for the status line.
};

/// Asks the server to recompute what derives from a document: withdraws an earlier request, commits
/// all that is pending, and sends the new one, which the caller's next commit makes effective.
/// A failure joins `m_error` as a server error, and answers false.
bool queue_recompute(Session& s, const Table& header, const DocumentKey& document,
                     const QueueOptions& options = {});

}  // namespace compras
