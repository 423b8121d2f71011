#pragma once

#include <QAbstractTableModel>

#include <deque>

#include "formsdv/controls/grid.h"

namespace compras::forms {

/// The rows that a grid has fetched, as Qt's view asks for them.
class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(Grid& grid) : grid_(grid) {}

  /// Starts on the first batch of another source.
  void set_source(RowSource source);

  /// Takes the grid's columns as they are now.
  void read_columns();

  /// Adds the batch before the first row, and answers its size.
  int fetch_preceding();

  const std::vector<RowSource::Field>& fields() const { return source_.fields; }
  const std::deque<Values>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  struct Shown {
    const GridColumn* column;
    std::optional<std::size_t> field;
  };

  std::vector<Values> take(RowSource::Fetch& fetch);
  void match_columns();

  Grid& grid_;
  RowSource source_;
  std::deque<Values> rows_;
  std::vector<Shown> columns_;
};

}  // namespace compras::forms
