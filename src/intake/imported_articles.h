#pragma once

#include <unordered_map>

#include "intake/intake_kind.h"

namespace compras {

/// The articles that a run meets. Most come many times and only their last price stays, so it
/// remembers a bounded number of them, and looks up and writes each of those once.
class ImportedArticles {
 public:
  ImportedArticles(Session& s, const IntakeKind& kind) : s_(s), kind_(kind) {}

  /// Creates a line's article with its search codes, or else gives it the line's price. Answers the
  /// article's place in `Brackets`.
  std::size_t take_in(const ImportedLine& line, bool en_euro);

  /// Writes the prices that are still pending.
  void flush();

 private:
  struct Article {
    RecordId record;
    std::size_t bracket;
    bool cost_in_euros;
    std::optional<Decimal> price{};
  };

  Session& s_;
  const IntakeKind& kind_;
  std::unordered_map<std::string, Article> known_;
};

}  // namespace compras
