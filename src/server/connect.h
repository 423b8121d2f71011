#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/sql/odbc.h"
#include "server/recompute.h"

namespace compras {

/// How long a client waits for the server to recompute what it has saved.
inline constexpr std::chrono::milliseconds kRecomputeWait{10'000};

/// The connection for `sys_conexion`. A Transact-SQL or Oracle server recomputes documents with
/// procedures of its own. On PostgreSQL the recompute process does it (`compras --recalcular`),
/// and this connection waits for it, up to `wait`, after each commit that has sent work; where no
/// such process is at work, this connection recomputes itself, by the configuration of the data
/// folder.
/// `progress`, once it holds a function, shows what a client without the process takes over from
/// connections that have gone.
sql::Connected connect_server(const std::string& connection_string,
                              const std::filesystem::path& data_folder,
                              std::chrono::milliseconds wait = kRecomputeWait,
                              std::shared_ptr<const RecomputeProgress> progress = {});

}  // namespace compras
