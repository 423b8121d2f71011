#pragma once

#include <gtest/gtest.h>

#include "support/books.h"
#include "support/mirrored_books.h"

namespace compras::test {

/// For what reads the books alike locally and on a server:
///
///   INSTANTIATE_TEST_SUITE_P(, Pickers, kEitherMode, mode_name);
class EitherMode : public testing::TestWithParam<StorageMode> {
  std::unique_ptr<Books> local_ =
      GetParam() == StorageMode::local ? std::make_unique<Books>() : nullptr;
  std::unique_ptr<MirroredBooks> remote_ = local_ ? nullptr : std::make_unique<MirroredBooks>();

 protected:
  /// The sample company's tables, wherever they are.
  Database& books() { return local_ ? local_->db : remote_->server.books(); }

  Session& s = local_ ? local_->s : remote_->s;
};

inline const auto kEitherMode = testing::Values(StorageMode::local, StorageMode::transact_sql);

inline std::string mode_name(const testing::TestParamInfo<StorageMode>& info) {
  return info.param == StorageMode::local ? "local" : "server";
}

}  // namespace compras::test
