#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "support/books.h"
#include "support/stage.h"
#include "support/test_server.h"

namespace compras::test {

/// The sample company on screen, on local tables and then on a server:
///
///   INSTANTIATE_TEST_SUITE_P(, MyTest, kBothModes, mode_name);
class InBothModes : public testing::TestWithParam<StorageMode> {
 private:
  std::optional<Books> local_;
  std::optional<TestServer> server_;
  std::optional<ServerClient> client_;

  Session& start() {
    if (GetParam() == StorageMode::local) return local_.emplace().s;
    return client_.emplace(server_.emplace(), GetParam(), Recomputing::no).s;
  }

 protected:
  InBothModes() { s.desktop = &stage.desktop; }

  /// The tables that hold the books, wherever they are.
  Database& books() { return local_ ? local_->db : server_->books(); }

  /// Adds a row of the current company to them.
  void add(const Table& table, Assignments values) {
    values.push_back({table.find_column("empresa"), s.empresa_actual});
    books().insert(table, values);
  }

  /// The server; null in local mode.
  const TestServer* server() const { return server_ ? &*server_ : nullptr; }

  /// The line to the server; null in local mode.
  FaultyConnection* wire() { return client_ ? &client_->wire : nullptr; }

  Stage stage;
  Session& s = start();
};

inline const auto kBothModes = testing::Values(StorageMode::local, StorageMode::transact_sql);

inline std::string mode_name(const testing::TestParamInfo<StorageMode>& mode) {
  return mode.param == StorageMode::local ? "local" : "server";
}

}  // namespace compras::test
