#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/tables/database.h"

namespace compras {

/// A current row of a table, with an order and a filter to move in.
///
/// Past the last row, where a failed search leaves it, every column reads as empty. A cursor
/// fetches only the columns that have been asked of it, so keeping one is cheaper than making one
/// for each search. It sees this process's writes at once, and those of other processes when it
/// moves or a transaction begins. Writes go straight to the table.
class Cursor {
 public:
  Cursor(Database& database, const Table& table);

  Database& database() const { return *database_; }
  const Table& table() const { return *table_; }

  // Reading the current row

  bool at_end() const { return record_ == 0; }
  RecordId record() const { return record_; }

  template <typename T>
  T operator[](const Column<T>& column) const {
    return std::get<T>(value(column));
  }

  template <typename T, std::size_t N>
  std::array<T, N> operator[](const Family<T, N>& family) const {
    std::array<T, N> values;
    for (std::size_t k = 0; k < N; ++k) values[k] = (*this)[family[k]];
    return values;
  }

  /// For a column whose type is known only at run time. Never NULL.
  Value value(const AnyColumn& column) const;

  /// Says beforehand which columns will be read, so that one statement brings them all.
  void will_read(const ColumnList& columns) const;

  // Searching. Each answers whether it stands on a row, and otherwise stands past the last.

  /// A row that meets the condition, whatever the order and filter: for searches by key.
  bool find(const Condition& where);

  /// The row of that record number.
  bool go_to(RecordId record);
  void go_to_end();

  // Moving in the order and within the filter

  /// Null is the order of the record numbers, that is, of insertion.
  void set_order(const Index* order) { order_ = order; }
  const Index* order() const { return order_; }
  void set_filter(Condition filter) { filter_ = std::move(filter); }
  const Condition& filter() const { return filter_; }

  bool first();
  bool last();
  bool next();
  /// From past the end it goes to the last row; from the first, past the end.
  bool previous();

  /// Where a seek lands with respect to its key.
  enum class Seek { exact, at_or_after, after, at_or_before, before };

  /// The nearest such row. `key` gives the first columns of the order, or all of them.
  bool seek(const Values& key, Seek where = Seek::exact);

  /// The current row's values of the order's columns.
  Values key() const;

  /// Stands in turn on each row that meets the condition now, and ends past the last. The loop's
  /// body may move the cursor and write to the table; rows that are deleted meanwhile are skipped.
  ///
  ///   for (Cursor& line : lines.scan(of_invoice, lineaent.by_linea)) total += line[lineaent.uc];
  class Scan;
  Scan scan(const Condition& where);  ///< In the order of insertion.
  Scan scan(const Condition& where, const Index& order);

  // Writing

  /// Adds a row whose other columns are empty, and stands on it.
  void insert(const Assignments& values = {});

  /// Changes these columns of the current row. Throws when there is none.
  void update(const Assignments& values);

  /// Deletes the current row and stands past the last.
  void erase();

 private:
  bool fetch(const Condition& where, std::string_view order_by = {}) const;
  bool move(const Condition& bound, bool backwards);
  bool move_beyond(const Values& key, Comparison comparison, RecordId record = 0);
  Value fetch_column(const AnyColumn& column) const;
  void want(const AnyColumn& column, const Value& value) const;
  Condition this_record() const;
  void require_row(Int changed_rows) const;
  Scan scan_in(const Condition& where, const Index* order);

  Database* database_;
  const Table* table_;
  const Index* order_ = nullptr;
  Condition filter_;

  // What has been read of the current row. Reading is `const`, although it may have to fetch.
  mutable RecordId record_ = 0;
  mutable std::string select_ = "SELECT id";  // Grows by each column that is asked for.
  mutable Values row_ = Values(1);            // One value for each column of `select_`.
  mutable std::vector<std::size_t> slots_;    // By column position: its place in `row_`, or 0.
  mutable std::uint64_t version_ = 0;  // The table's, when `row_` was read; 0 to read it again.
};

class Cursor::Scan {
 public:
  Scan(Cursor& cursor, std::vector<RecordId> records)
      : cursor_(cursor), records_(std::move(records)) {}

  /// How many rows met the condition.
  std::size_t size() const { return records_.size(); }

  class Iterator {
   public:
    explicit Iterator(Scan& scan) : scan_(scan) { ++*this; }
    Cursor& operator*() const { return scan_.cursor_; }
    Iterator& operator++();
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    Scan& scan_;
    std::size_t next_ = 0;
    bool done_ = false;
  };

  Iterator begin() { return Iterator(*this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  Cursor& cursor_;
  std::vector<RecordId> records_;
};

/// Gives a cursor another order and filter, and puts its own back when the scope ends.
class [[nodiscard]] ScopedView {
 public:
  ScopedView(Cursor& cursor, const Index* order, Condition filter);
  ~ScopedView();
  ScopedView(const ScopedView&) = delete;
  ScopedView& operator=(const ScopedView&) = delete;

 private:
  Cursor& cursor_;
  const Index* order_;
  Condition filter_;
};

/// Appends one assignment for each column of a family.
template <typename T, std::size_t N>
void assign(Assignments& to, const Family<T, N>& family, const std::array<T, N>& values) {
  for (std::size_t k = 0; k < N; ++k) to.push_back(family[k] = values[k]);
}

}  // namespace compras
