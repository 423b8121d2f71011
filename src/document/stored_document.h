#pragma once

#include <optional>

#include "costing/line.h"
#include "schema/purchases.h"

namespace compras {

inline constexpr Int kLastLine = 9999;
inline constexpr Int kLastNumber = 9'999'999'999;

/// The rows of a document of the current company, in its header table or in one of its details.
template <typename DocumentTable>
Condition of_document(const Session& s, const DocumentTable& table, const DocumentKey& key) {
  return table.empresa == s.empresa_actual && table.serie == key.serie &&
         table.numero == key.numero;
}

/// Finds a document's header, in any storage mode, and leaves it current in its table.
Lookup find_header(Session& s, DocumentKind kind, const DocumentKey& key);

/// The same for one of its lines.
Lookup find_line(Session& s, DocumentKind kind, const DocumentKey& key, Int linea);

/// Makes the document's local lines the server's. When that fails it is a server error.
[[nodiscard]] bool fetch_lines(Session& s, DocumentKind kind, const DocumentKey& key);

/// The document's local lines, in their order.
std::vector<Line> read_lines(Session& s, DocumentKind kind, const DocumentKey& key);

}  // namespace compras
