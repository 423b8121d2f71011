#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tables/column.h"

namespace compras {

using ColumnList = std::vector<std::reference_wrapper<const AnyColumn>>;

/// An index of a table, and the order that it gives. Equal keys follow their record numbers.
class Index {
 public:
  Index(Table* table, std::string tag, ColumnList columns, bool unique = false);
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  const std::string& tag() const { return tag_; }
  const ColumnList& columns() const { return columns_; }
  /// The table's key: no two rows have the same values in its columns.
  bool unique() const { return unique_; }

 private:
  std::string tag_;
  ColumnList columns_;
  bool unique_;
};

/// What a row of the table that refers is to the row that it names.
enum class Tie {
  uses,           ///< The row named is in use, and is not deleted while this one names it.
  belongs,        ///< This row is a detail of that one: it is deleted with it.
  belongs_empty,  ///< Deleted with it while every number of this row is zero; else, as `uses`.
};

/// That columns of a table hold the key of a row of another: what the row that they name may have
/// done with it when it is deleted.
class Reference {
 public:
  Reference(Table* table, std::string referred, ColumnList columns, Tie tie);
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  /// The name of the table referred to.
  const std::string& referred() const { return referred_; }
  /// In the order of the other table's key, the company first.
  const ColumnList& columns() const { return columns_; }
  Tie tie() const { return tie_; }

 private:
  std::string referred_;
  ColumnList columns_;
  Tie tie_;
};

/// The declaration of a table: a struct derived from this one, with a member for each column and
/// index. Every table also has the record number `id`, which is not declared.
///
///   struct Almacen : Table {
///     Almacen() : Table("almacen") {}
///     TextColumn empresa = text("empresa", 4);
///     TextColumn codigo = text("codigo", 4);
///     Family<Decimal, 4> tope = numbers<4>("tope", 10, 2);  // tope1 to tope4
///     Index by_codigo = key("codigo", {empresa, codigo});
///     Reference to_company = refers("empresa", {empresa});
///   };
class Table {
 public:
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  /// In lower case.
  const std::string& name() const { return name_; }
  const ColumnList& columns() const { return columns_; }
  const std::vector<const Index*>& indexes() const { return indexes_; }
  const std::vector<const Reference*>& references() const { return references_; }
  /// How a message names its rows, "facturas de proveedor"; its name when it has not been told.
  const std::string& described() const { return described_.empty() ? name_ : described_; }

  /// For names that come from data, in any case: null when the table has none of that name.
  const AnyColumn* find_column(std::string_view name) const;
  const Index* find_index(std::string_view tag) const;

 protected:
  explicit Table(std::string name) : name_(std::move(name)) {}
  ~Table() = default;

  TextColumn text(std::string name, int width);
  TextColumn memo(std::string name);
  IntColumn whole(std::string name, int digits = 10);
  DecimalColumn number(std::string name, int whole_digits, int decimals);
  /// A number whose decimals are open.
  DecimalColumn amount(std::string name);
  DateColumn date(std::string name);
  BoolColumn logical(std::string name);
  /// A picture or a sound.
  BlobColumn blob(std::string name);
  Index index(std::string tag, ColumnList columns);
  /// The index of the table's key, which the books keep unique.
  Index key(std::string tag, ColumnList columns);
  Reference refers(std::string table, ColumnList columns);
  Reference belongs_to(std::string table, ColumnList columns, Tie tie = Tie::belongs);
  void describe(std::string rows) { described_ = std::move(rows); }

  /// Columns numbered from 1. The number goes where the name has "#", else at its end.
  template <std::size_t N>
  Family<std::string, N> texts(std::string_view name, int width) {
    return family<std::string, N>(name, ColumnType::text, width, 0);
  }
  template <std::size_t N>
  Family<Int, N> wholes(std::string_view name, int digits = 10) {
    return family<Int, N>(name, ColumnType::whole, digits, 0);
  }
  template <std::size_t N>
  Family<Decimal, N> numbers(std::string_view name, int whole_digits, int decimals) {
    return family<Decimal, N>(name, ColumnType::number, whole_digits, decimals);
  }
  template <std::size_t N>
  Family<Decimal, N> amounts(std::string_view name) {
    return numbers<N>(name, 0, AnyColumn::kOpenDecimals);
  }
  template <std::size_t N>
  Family<Date, N> dates(std::string_view name) {
    return family<Date, N>(name, ColumnType::date, 0, 0);
  }
  template <std::size_t N>
  Family<bool, N> logicals(std::string_view name) {
    return family<bool, N>(name, ColumnType::logical, 0, 0);
  }

 private:
  friend class AnyColumn;
  friend class Index;
  friend class Reference;

  static std::string numbered(std::string_view name, std::size_t number);

  template <typename T, std::size_t N>
  Family<T, N> family(std::string_view name, ColumnType type, int width, int decimals) {
    return [&]<std::size_t... k>(std::index_sequence<k...>) {
      return Family<T, N>{Column<T>({this, numbered(name, k + 1), type, width, decimals})...};
    }
    (std::make_index_sequence<N>{});
  }

  std::string name_;
  ColumnList columns_;
  std::vector<const Index*> indexes_;
  std::vector<const Reference*> references_;
  std::string described_;
};

using TableList = std::vector<const Table*>;

}  // namespace compras
