#pragma once

// The rows of a table for a grid, a batch at a time.

#include "formsdv/controls/grid.h"

namespace compras::forms {

inline constexpr std::size_t kRowsPerFetch = 50;

/// The rows around the one that a cursor stands on, in its order and filter; none when it stands
/// past the last. After its `columns`, each row has its record number.
RowSource local_rows(const Cursor& start, const ColumnList& columns);

/// A query of the server's table. Its order tells any two rows apart, and is among its columns.
struct ServerView {
  const Table* table;
  ColumnList columns;
  Condition where;
  ColumnList order;
};

/// When the server does not answer, the user is told and the rows end.
RowSource server_rows(Session& s, ServerView view);

/// The rows whose columns, compared one after another, come after those values, or at them.
enum class From { at, after };
Condition from_key(const ColumnList& columns, const Values& key, From from);

/// The place of a column in a list; nothing when it is not there.
std::optional<std::size_t> position_in(const ColumnList& columns, const AnyColumn& column);

}  // namespace compras::forms
