#pragma once

#include "platform/values/text.h"
#include "support/test_server.h"

namespace compras::test {

/// The sample company on a server that stores rows just as they are sent, and one client of it.
struct MirroredBooks {
  /// What `s.m_error` has collected, with " / " for its line breaks. It is emptied.
  std::string said() { return replace_all(std::exchange(s.m_error, {}), "\r", " / "); }

  TestServer server;
  ServerClient client{server, StorageMode::transact_sql, Recomputing::no};
  Session& s = client.s;
  FaultyConnection& wire = client.wire;
};

}  // namespace compras::test
