/*
 * Feeds Qt's table view with rows that arrive in batches. Rows wait in a deque that grows at both
 * ends, and columns_ ties each grid column to the field it shows, so data() goes from view column
 * to field to value. Batches come through take(), and the rows and columns change between the
 * begin and end calls that tell the view about it.
 */
#include "formsdv/controls/grid_model.h"

#include <algorithm>

#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::forms {

// The source is put aside while it works: it may show a message, during which Qt asks for more.
std::vector<Values> GridModel::take(RowSource::Fetch& fetch) {
  if (!fetch) return {};
  // The exchange leaves fetch empty, so a call made while this one works gets nothing and adds no
  // rows twice.
  RowSource::Fetch working = std::exchange(fetch, {});
  std::vector<Values> batch = working();
  // After an empty batch fetch stays empty, which is how canFetchMore() learns that the rows have
  // ended.
  if (!batch.empty()) fetch = std::move(working);
  return batch;
}

void GridModel::set_source(RowSource source) {
  // Fetched before the reset begins, so a message shown meanwhile never finds the model half
  // changed.
  const std::vector<Values> batch = take(source.following);
  beginResetModel();
  source_ = std::move(source);
  rows_.assign(batch.begin(), batch.end());
  match_columns();
  endResetModel();
}

void GridModel::read_columns() {
  beginResetModel();
  match_columns();
  endResetModel();
}

void GridModel::match_columns() {
  columns_.clear();
  for (const GridColumn* column : grid_.columns()) {
    // "a.Name" gives "name"; without a dot, rfind's npos plus 1 wraps to 0 and the whole text is
    // used.
    const std::string name = lower(column->ctrlsource.substr(column->ctrlsource.rfind('.') + 1));
    const auto field =
        std::ranges::find(fields(), name, [](const auto& f) { return lower(f.name); });
    // A column that matches no field keeps its place, and data() leaves its cells blank.
    columns_.push_back({column});
    if (field != fields().end()) columns_.back().field = field - fields().begin();
  }
}

int GridModel::fetch_preceding() {
  const std::vector<Values> batch = take(source_.preceding);
  if (batch.empty()) return 0;
  const int count = static_cast<int>(batch.size());
  beginInsertRows({}, 0, count - 1);
  rows_.insert(rows_.begin(), batch.begin(), batch.end());
  endInsertRows();
  return count;
}

bool GridModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && source_.following;
}

void GridModel::fetchMore(const QModelIndex&) {
  grid_.guard([this] {
    const std::vector<Values> batch = take(source_.following);
    if (batch.empty()) return;
    // With 50 rows and a batch of 20, the new rows are 50 to 69.
    beginInsertRows({}, rowCount({}), rowCount({}) + static_cast<int>(batch.size()) - 1);
    rows_.insert(rows_.end(), batch.begin(), batch.end());
    endInsertRows();
  });
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  const auto& [column, field] = columns_[index.column()];
  if (!field) return {};
  const Value& value = rows_[index.row()][*field];
  if (role == Qt::TextAlignmentRole) {
    const bool number =
        std::holds_alternative<Int>(value) || std::holds_alternative<Decimal>(value);
    return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  const std::string text = fields()[*field].picture.format(value);
  return ui::to_qt(column->shown_characters > 0 ? left(text, column->shown_characters) : text);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return ui::to_qt(columns_[section].column->caption());
}

}  // namespace compras::forms
