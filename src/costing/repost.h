#pragma once

#include <functional>
#include <set>

#include "costing/line.h"

namespace compras {

/// Moves the lines of supplier documents into and out of the books: a note's line in stock, an
/// invoice's in the statistics and, unless it came with a note, in stock. Purchase orders are left
/// to the caller. What is taken out is, to the last digit, what was put in.
///
///   Repost::run(s, [&](Repost& books) {
///     for (Cursor& row : lines.scan(of_document)) {
///       const Line line = read_line(row);
///       books.take_out(stored, line.posted);
///       row.update(posted_columns(saved.kind, books.put_in(saved, line)));
///     }
///   });
class Repost {
 public:
  /// Runs the postings of one action. Only when they end does a stock of no units lose its value,
  /// so that units which pass through 0 on the way destroy none.
  static void run(Session& s, const std::function<void(Repost&)>& postings);

  /// Takes out what a line last posted. `header` has the supplier, date, `albaran` and `en_euro`
  /// with which it was put in.
  void take_out(const Header& header, const Posted& posted);

  /// Puts a line in at its landed cost, and answers what the line must record.
  [[nodiscard]] Posted put_in(const Header& header, const Line& line);

 private:
  explicit Repost(Session& s) : s_(s), rules_(read_charge_rules(s)) {}

  Session& s_;
  ChargeRules rules_;
  std::set<ArticleKey> moved_;
};

}  // namespace compras
