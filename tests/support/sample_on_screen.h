#pragma once

#include <optional>

#include "host/workplace.h"
#include "support/books.h"
#include "support/stage.h"
#include "support/test_server.h"

namespace compras::test {

/// The sample company at work on the screens, on local tables or on a server that posts what they
/// save (itself, or through the recompute process beside it), with the programs around them.
class SampleOnScreen {
 public:
  explicit SampleOnScreen(StorageMode mode, bool recompute_process = false)
      : s(start(mode, recompute_process)) {}

  /// The tables that hold the books, wherever they are.
  Database& books() { return local_ ? local_->db : server_->books(); }

 private:
  Session& start(StorageMode mode, bool recompute_process) {
    if (mode == StorageMode::local) return local_.emplace().s;
    server_.emplace();
    if (recompute_process) process_.emplace(*server_);
    return client_.emplace(*server_, mode).s;
  }

  std::optional<Books> local_;
  std::optional<TestServer> server_;
  std::optional<RecomputeProcess> process_;
  std::optional<ServerClient> client_;

 public:
  Session& s;
  Stage stage;
  Workplace workplace{s, stage.desktop};
};

}  // namespace compras::test
