#pragma once

// Keeping the books in line with the documents. Rows are always written first and posted after,
// inside one transaction: by `DocumentWriter` in local mode, and by the server's recompute, which
// learns of the changes from its triggers, in the server modes.

#include <map>
#include <optional>

#include "document/document_rules.h"

namespace compras {

/// How a document stood before some of its rows were written. How it stands now is in the tables.
struct DocumentChange {
  DocumentKey key;
  std::optional<Header> before;  ///< Nothing when the document is new.

  /// By number, each line that was added, changed or deleted; nothing for one that is new.
  std::map<Int, std::optional<Line>> lines;

  bool repost = false;  ///< Also does what `cambiar` does.
};

/// Totals the document from its stored lines, and posts the change. The goods of new and changed
/// lines wait for a re-post. False when the totals are refused: the caller must undo the change.
[[nodiscard]] bool post_change(Session& s, const DocumentRules& rules,
                               const DocumentChange& change);

/// Re-posts a stored document: takes out what each line last posted, and puts in the line as it is.
void cambiar(Session& s, const DocumentRules& rules, const DocumentKey& key);

}  // namespace compras
