#pragma once

#include "formsdv/finders/finder.h"

namespace compras::forms {

/// The simple finder: a grid over a cursor, within its filter, in which typing searches by an
/// index. `uRetVal` is the chosen record's number, 0 when cancelled. The cursor follows the user.
class FindJksc : public Finder {
 public:
  struct Arguments {
    Cursor* tcAlias = nullptr;
    RecordId tnRegNo = 0;  ///< The record to start on; 0 is the current one.
    int tnNoCampos = 0;    ///< How many columns.
    std::string tcCampos;  ///< Their field numbers, from 1: "2345" or "2,3,10".
    std::string tcTag;     ///< The index that orders the rows and that typing searches.
  };

  /// Null, after saying so, when there is no table.
  static std::unique_ptr<FindJksc> create(App& app, const Arguments& arguments);

  RecordId nRegInic = 0;  ///< The record that it opened on.

 private:
  FindJksc(App& app, const Arguments& arguments);

  bool key_press(const QKeyEvent& key) override;
  void add_columns(const Arguments& arguments);
  void choose() override;
  void search();
  void follow_grid();

  Cursor& table_;
  Cursor view_;  // The table in the order of the search.
  ColumnList columns_;
  Label& typed_label_;
  std::string typed_;
};

}  // namespace compras::forms
