#pragma once

// What the books hold at every commit, worked out afresh from the stored documents and without any
// of the posting code:
//
// 1. A header's bracket sums are the sums of its stored lines.
// 2. Stock, stock value, statistics and served quantities are the sums of what the lines last
// posted.
// 3. Each risk bucket is what the stored notes, invoices, bills and payments imply.
// 4. An invoice's due-date lines add up to its total, and `pagado` to its payments.
// 5. Entering a document and deleting it, or re-posting it unchanged, leaves `figures` as it was.
//
// Rows of no company on file, such as the users' blank records, do not count.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "context/keys.h"
#include "platform/tables/database.h"

namespace compras::test {

/// Amounts by name, such as "exist.stock 0001|TORNILLO|||1". Those of 0 are left out.
using Figures = std::map<std::string, Decimal>;

struct Exemptions {
  /// The `raiz` of articles whose units have come to rest at 0 or have been issued: their value is
  /// not checked.
  std::set<std::string> stock_value;

  /// Invoices whose rebuild is pending or was refused, or whose payment method has no rules: rule 4
  /// does not bind them.
  std::set<DocumentKey> instalments;
};

class BooksChecker {
 public:
  explicit BooksChecker(Database& db) : db_(db) {}

  /// Takes whatever the documents do not account for now as an opening balance: to be called after
  /// a fixture has inserted prior stock, purchase orders, a linked note or a manual payment.
  void accept_opening_balances();

  /// What breaks rules 1 to 4, one text each: `EXPECT_THAT(books.violations(), IsEmpty())`.
  std::vector<std::string> violations(const Exemptions& exempt = {}) const;

  /// Every stored figure of which the rules speak. Average and last costs are not among them.
  Figures figures() const;

 private:
  Database& db_;
  Figures opening_;
};

}  // namespace compras::test
