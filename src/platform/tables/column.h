#pragma once

#include <array>
#include <string>
#include <type_traits>

#include "platform/values/picture.h"
#include "platform/values/value.h"

namespace compras {

class Table;

enum class ColumnType { text, memo, whole, number, date, logical, blob };

/// A column of a table, whatever its type.
class AnyColumn {
 public:
  /// The `decimals` of an amount whose decimals are open, and of one that is never rounded.
  static constexpr int kOpenDecimals = 10;
  static constexpr int kAllDecimals = -1;

  struct Definition {
    Table* table;
    std::string name;
    ColumnType type;
    int width = 0;  ///< Characters of a text, whole digits of a number; 0 when not stated.
    int decimals = 0;
  };

  /// Adds the column to its table, after those declared before it.
  explicit AnyColumn(Definition definition);
  AnyColumn(const AnyColumn&) = delete;
  AnyColumn& operator=(const AnyColumn&) = delete;

  const Table& table() const { return *definition_.table; }
  const std::string& name() const { return definition_.name; }
  ColumnType type() const { return definition_.type; }
  int width() const { return definition_.width; }
  int decimals() const { return definition_.decimals; }

  /// Its place among the table's columns.
  std::size_t position() const { return position_; }

  /// The name as SQL wants it.
  const std::string& quoted_name() const { return quoted_name_; }

  /// A picture that shows and takes all that the column holds.
  Picture picture() const;

  /// The value in the column's own type; NULL gives its empty value. Throws `ConversionError`.
  Value typed(const Value& value) const;

  /// What storing the value leaves in the column: typed, text cut to its width and without
  /// trailing blanks, numbers rounded to their decimals.
  Value stored(const Value& value) const;

 private:
  Definition definition_;
  std::string quoted_name_;
  std::size_t position_;
};

/// A value on its way into a column.
struct Assignment {
  const AnyColumn* column;
  Value value;
};
using Assignments = std::vector<Assignment>;

/// A column that holds `T`s.
template <typename T>
class Column : public AnyColumn {
 public:
  using Type = T;
  /// What the column is assigned or compared to.
  using Operand = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, const T&>;

  using AnyColumn::AnyColumn;

  /// Stores nothing by itself: `lines.update({lineaent.uc = 10, lineaent.ua = "1"})`.
  [[nodiscard]] Assignment operator=(Operand value) const { return {this, T(value)}; }
};

using TextColumn = Column<std::string>;
using IntColumn = Column<Int>;
using DecimalColumn = Column<Decimal>;
using DateColumn = Column<Date>;
using BoolColumn = Column<bool>;
using BlobColumn = Column<Blob>;

/// A numbered family of columns: `gasto[0]` is the column `gasto1`.
template <typename T, std::size_t N>
using Family = std::array<Column<T>, N>;

}  // namespace compras
