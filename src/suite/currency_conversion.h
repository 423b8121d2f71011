#pragma once

#include "document/document_rules.h"

namespace compras {

/// Converts a stored document into euros or pesetas, and has the books follow it. Prices in a
/// foreign currency stay as they are, at a new rate. Says why when it cannot.
[[nodiscard]] bool cm_doc(Session& s, const DocumentRules& rules, const DocumentKey& key,
                          bool to_euros);

}  // namespace compras
