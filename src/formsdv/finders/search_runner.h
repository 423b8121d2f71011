#pragma once

#include "formsdv/controls/grid.h"
#include "formsdv/finders/search.h"
#include "platform/reports/evaluator.h"

namespace compras::forms {

/// Carries a search out, on the local table or on the server's. An expression that fails is
/// reported to the user, and counts as an empty text.
class SearchRunner {
 public:
  SearchRunner(App& app, Search search);

  const Search& search() const { return search_; }

  /// The rows from those keys on.
  RowSource rows_from(const Values& keys);

  /// Whether a row's first key column begins with a text, or equals any other value.
  bool matches(const Values& row, const Value& key) const;

  /// The trimmed value of `exp_vuelta` on a row; without one, on blank columns.
  std::string result_of(const Values* row);

  /// Puts the return table on the chosen row, whose result that is. In the server modes the row
  /// is first stored there.
  void hand_back(Cursor& vuelta, const Values& row, const std::string& result) const;

 private:
  std::string evaluate(const std::string& expression);
  RowSource from_table();
  RowSource from_server(const Values& keys) const;
  Condition local_restriction();
  Condition server_restriction() const;
  void store(Cursor& vuelta, const Values& row) const;
  std::optional<Value> cell(const Values* row, std::string_view name) const;

  Session& s_;
  Search search_;
  reports::Evaluator evaluator_;
};

}  // namespace compras::forms
