/*
 * Keeps the rows of `cambiar` that stand for re-posts still to be done. Conditions are built in
 * two steps: company and header table first, then series and number. Marking and the single query
 * share the full key, so they agree on which row is meant, while the listing stops at the first
 * step.
 */
#include "document/posting_due.h"

#include "context/key_conditions.h"
#include "schema/administration.h"

namespace compras {
namespace {

using schema::cambiar;

Condition of_header(const Session& s, const Table& header) {
  return cambiar.fich == header.name() && cambiar.empresa == s.empresa_actual;
}

Condition of_key(const Session& s, const Table& header, const DocumentKey& key) {
  return of_header(s, header) && cambiar.serie == key.serie && cambiar.numero == key.numero;
}

}  // namespace

void mark_posting_due(Session& s, const Table& header, const DocumentKey& key, bool due) {
  const Condition marked = of_key(s, header, key);
  if (!due) {
    s.db.erase(cambiar, marked);
  } else if (!s.db.exists(cambiar, marked)) {
    // Reached only when there is no row yet, so a document saved twice before its re-post still
    // has one.
    s.db.insert(cambiar, {cambiar.fich = header.name(), cambiar.empresa = s.empresa_actual,
                          cambiar.serie = key.serie, cambiar.numero = key.numero});
  }
}

bool posting_due(Session& s, const Table& header, const DocumentKey& key) {
  return s.db.exists(cambiar, of_key(s, header, key));
}

std::vector<DocumentKey> postings_due(Session& s, const Table& header) {
  std::vector<DocumentKey> due;
  Cursor rows(s.db, cambiar);
  for (const Cursor& row : rows.scan(of_header(s, header)))
    due.push_back(document_of(row, cambiar));
  return due;
}

}  // namespace compras
