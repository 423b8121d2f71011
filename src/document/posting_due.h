#pragma once

// A re-post that is due is written in the books, never held only in memory. In local mode the
// save that makes it due leaves a row in `cambiar`, in its own transaction, and the re-post takes
// it away in its own; a kill or a full disk between the two leaves the row, and whoever next opens
// the document or starts on its company finishes the re-post. The row reads as the server's
// queue does: one per document, by header table, company, series and number.

#include <vector>

#include "context/session.h"

namespace compras {

/// Writes in the open transaction whether the document's re-post is due. Local books only.
void mark_posting_due(Session& s, const Table& header, const DocumentKey& key, bool due);

/// Whether the local books hold the document's re-post as due.
bool posting_due(Session& s, const Table& header, const DocumentKey& key);

/// The documents of the current company whose re-post the local books hold as due.
std::vector<DocumentKey> postings_due(Session& s, const Table& header);

}  // namespace compras
