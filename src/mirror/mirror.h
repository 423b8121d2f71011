#pragma once

// In the server modes the server holds the books, and the local tables are a cache of its rows.
// A mirror keeps one table in step. It never tests the storage mode, commits or rolls back: its
// statements join the connection's open transaction.

#include <vector>

#include "context/session.h"
#include "mirror/index_column.h"

namespace compras {

enum class Direction { primero, anterior, siguiente, ultimo };

/// The description of a mirrored table, and what can be done with it. Every operation works on a
/// cursor of the local table. Writes show no message: what to say and undo is the caller's.
struct Mirror {
  const Table& table;
  ColumnList key;
  ColumnList columns;  ///< Those that are sent, in their order. A refresh brings them all.
  std::vector<IndexColumn> index_columns;

  /// By index number, the server's column that orders each navigation: one of `index_columns` or
  /// one of the table's own, in capitals. A table whose key begins with `empresa` and goes on is
  /// navigated within the current company.
  std::vector<std::string> navigations;
  TableList details;  ///< They share the key's columns.

  /// Sends the current row as a new one, and then its extra columns.
  sql::Result insert(Session& s, const Cursor& row) const;

  /// Sends all but the row's key, pictures and sounds, and then its extra columns.
  sql::Result update(Session& s, const Cursor& row) const;

  /// Sends the row's `memo`, `foto` or `sonido` alone, as NULL when it is empty.
  sql::Result update_column(Session& s, const Cursor& row, const AnyColumn& column) const;

  /// Sets one column of the server's row of a key, outside any transaction, in one statement that
  /// commits itself. The local row, if any, is left as it was.
  sql::Result set_by_itself(Session& s, const Values& key_values, const AnyColumn& column,
                            const Value& value) const;

  /// Deletes the row on the server. The local one is the caller's to delete.
  sql::Result erase(Session& s, const Cursor& row) const;

  /// Replaces the local row of a key with the server's, and stands on it. When the server does not
  /// answer it says so, and the local row is gone.
  Lookup refresh(Session& s, Cursor& row, const Values& key_values) const;
  Lookup refresh(Session& s, Cursor& row) const { return refresh(s, row, key_of(row)); }

  /// The two halves of a refresh, for rows fetched together: the query for a key, and what to
  /// make of its result.
  sql::Connection::Query query_of(const Values& key_values) const;
  Lookup take(Session& s, Cursor& row, const Values& key_values, const sql::Result& fetched) const;

  /// Fetches the first, previous, next or last row in the order of an index number, and stands on
  /// it; unless one is found, nothing changes. `from` is the shown row's place: a value for each
  /// of the order's columns, without the company, as in {supplier, serie, numero}. An index number
  /// that the table does not have leaves the cursor where it is.
  Lookup navigate(Session& s, Cursor& row, Direction direction, std::size_t index,
                  const Values& from = {}) const;

  /// The `from` of the current row.
  Values place_of(const Cursor& row, std::size_t index) const;

  /// Replaces a header's local rows in one of `details` with the server's. False, with no message
  /// and nothing changed, when the server does not answer.
  [[nodiscard]] bool fetch_lines(Session& s, const Table& detail, const Values& key_values) const;
  [[nodiscard]] bool fetch_lines(Session& s, const Table& detail, const Cursor& header) const {
    return fetch_lines(s, detail, key_of(header));
  }

  Values key_of(const Cursor& row) const;

  /// The local row of a key.
  Condition of_key(const Values& key_values) const;

  /// The same in the local books, which other programs of the suite write too: they fill their
  /// codes with blanks to the column's width.
  Condition of_key_filled_or_not(const Values& key_values) const;

  /// Whether the key is the company and then a key within it.
  bool is_per_company() const;
};

}  // namespace compras
