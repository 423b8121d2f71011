#pragma once

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "context/session.h"
#include "posting/instalments.h"
#include "posting/risk.h"

namespace compras {

/// The due-date lines and payments that are stored for one invoice, of a supplier or of a client.
class StoredDebt {
 public:
  /// `invoices` is `entrada` or `factura`. The invoice's header need not exist any more.
  StoredDebt(Session& s, const Table& invoices, DocumentKey invoice);

  /// Why they may not be removed; empty when none was entered by hand.
  std::string_view refusal() const;

  /// Deletes them, giving back the risk that they moved and what they added to `pagado`.
  void remove();

  /// What the new lines of an invoice have in common.
  struct Terms {
    std::string party;
    bool en_euro = false;
    Date base;  ///< The day from which they run.
  };

  /// Stores instalments with their automatic payments, moves their risk, and reports the payments.
  void add(std::span<const Instalment> instalments, const Terms& terms);

  /// What tells suppliers from clients.
  struct Side;

 private:
  struct Entry {
    Date dias;
    Decimal amount;
    bool en_euro = false;
    std::string party;
    bool is_bill = false;
    bool by_hand = false;
  };

  void read_lines();
  void read_payments();
  Condition of_payments() const;
  Cursor& header() const;
  void add_line(const Instalment& instalment, const Terms& terms);
  Int add_payment(const Instalment& instalment, const Terms& terms);

  /// What the lines and payments move in the risk of a party, kept in the invoice's currency and
  /// posted as one sum, so that parts that add up to the invoice convert to exactly its amount.
  RiskChanges& risk_of(const std::string& party, bool en_euro);
  void post_risk();

  Session& s_;
  const Side& side_;
  DocumentKey invoice_;
  std::vector<Entry> lines_;
  std::vector<Entry> payments_;
  std::map<std::pair<std::string, bool>, RiskChanges> risk_;
};

}  // namespace compras
