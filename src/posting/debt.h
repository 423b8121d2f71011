#pragma once

// An invoice's debt: its due-date lines, its automatic payments or collections, its `pagado`, and
// what they move between the party's risk buckets. The invoice's own total is not posted here: its
// callers put it into `Bucket::invoices`.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "context/session.h"
#include "posting/due_dates.h"
#include "posting/instalments.h"

namespace compras {

enum class Rebuild {
  done,
  queued,   ///< In the server modes the server does it.
  refused,  ///< Bills or payments were entered by hand; the user has been told.
  failed,   ///< The server failed; it has been reported.
};

/// Rebuilds the debt of the supplier invoice on which the cursor stands.
Rebuild haz_deu2(Session& s, Cursor& invoice);

/// The same for a client invoice, after giving a small one the company's fallback payment method.
Rebuild haz_deu(Session& s, Cursor& invoice);

/// The message with which a rebuild of that invoice of `entrada` or `factura` would be refused;
/// empty when it would not.
std::string_view rebuild_refusal(Session& s, const Table& invoices, const DocumentKey& invoice);

/// Takes out an invoice's due-date lines and automatic payments with their risk, as a rebuild does
/// first: for one that is being deleted, whose header may be gone. Ask `rebuild_refusal` before.
void remove_debt(Session& s, const Table& invoices, const DocumentKey& invoice);

/// `haz_deu2` and `haz_deu` for a run of invoices of one company: it reads the configuration and
/// each payment method's rules only once.
class DebtBuilder {
 public:
  explicit DebtBuilder(Session& s) : s_(s) {}

  /// The cursor stands on a row of `entrada` or of `factura`.
  Rebuild rebuild(Cursor& invoice);

 private:
  Date base_date(const Cursor& invoice);
  std::function<Date(Date)> due_date_rule(const Cursor& invoice);
  const std::vector<InstalmentRule>& rules_of(const std::string& pago);
  const std::string& setting(const std::string& key);

  Session& s_;
  std::map<std::string, std::vector<InstalmentRule>> rules_;
  std::map<std::string, std::string> settings_;
};

}  // namespace compras
