#pragma once

#include <optional>

#include "host/workplace.h"
#include "support/books.h"
#include "support/stage.h"
#include "support/test_server.h"

namespace compras::test {

/// The sample company at work on the screens, on local tables or on a server that posts what they
/// save, with the programs around them.
class SampleOnScreen {
 public:
  explicit SampleOnScreen(StorageMode mode) : s(start(mode)) {}

  /// The tables that hold the books, wherever they are.
  Database& books() { return local_ ? local_->db : server_->books(); }

 private:
  Session& start(StorageMode mode) {
    if (mode == StorageMode::local) return local_.emplace().s;
    return client_.emplace(server_.emplace(), mode).s;
  }

  std::optional<Books> local_;
  std::optional<TestServer> server_;
  std::optional<ServerClient> client_;

 public:
  Session& s;
  Stage stage;
  Workplace workplace{s, stage.desktop};
};

}  // namespace compras::test
