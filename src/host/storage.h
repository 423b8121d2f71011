#pragma once

#include <memory>

#include "context/session.h"
#include "host/options.h"
#include "server/recompute.h"

namespace compras {

/// The books, wherever the data folder's configuration says that they are.
struct Storage {
  StorageMode mode = StorageMode::local;
  std::unique_ptr<sql::Connection> server;  ///< Null in local mode.
  std::unique_ptr<Database> tables;         ///< The books, or the cache of the server's.
  /// What shows the work that a client without the recompute process takes over from others.
  std::shared_ptr<RecomputeProgress> recompute_progress = std::make_shared<RecomputeProgress>();
};

/// Opens the books, and on the first start creates them. Throws what is fit to be shown.
Storage open_storage(const Options& options);

/// Creates the books on the configured server. Throws `StartError`.
void install_on_server(const Options& options);

/// Recomputes on the configured server what clients save, until stopped; the exit status.
/// Throws `StartError`.
int recompute_on_server(const Options& options);

}  // namespace compras
