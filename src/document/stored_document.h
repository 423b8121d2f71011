#pragma once

#include <optional>

#include "context/key_conditions.h"
#include "costing/line.h"
#include "schema/purchases.h"

namespace compras {

inline constexpr Int kLastLine = 9999;
inline constexpr Int kLastNumber = 9'999'999'999;

/// Finds a document's header, in any storage mode, and leaves it current in its table.
Lookup find_header(Session& s, DocumentKind kind, const DocumentKey& key);

/// The same for one of its lines.
Lookup find_line(Session& s, DocumentKind kind, const DocumentKey& key, Int linea);

/// Makes the document's local lines the server's. When that fails it is a server error.
[[nodiscard]] bool fetch_lines(Session& s, DocumentKind kind, const DocumentKey& key);

/// The document's local lines, in their order.
std::vector<Line> read_lines(Session& s, DocumentKind kind, const DocumentKey& key);

}  // namespace compras
