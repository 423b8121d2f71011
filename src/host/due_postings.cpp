/*
 * Re-posts due invoices and then due delivery notes, on local books only; each kind has its own
 * `try`, so an error in the first does not hold back the second.
 */
#include "host/due_postings.h"

#include "albpro/note_rules.h"
#include "context/messages.h"
#include "document/document_store.h"
#include "entradas/invoice_rules.h"
#include "host/onerror.h"

namespace compras {

void finish_due_postings(Session& s) {
  if (s.server_mode()) return;
  for (const DocumentRules* rules : {&entradas::invoice_rules(), &albpro::note_rules()}) {
    try {
      static_cast<void>(DocumentStore(s, *rules).repost_due());
      show_findings(s, Wait::for_key);
    } catch (const std::exception& error) {
      onerror(s, error);
    }
  }
}

}  // namespace compras
