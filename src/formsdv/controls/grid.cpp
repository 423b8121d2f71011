/*
 * Shows the rows of a RowSource in a QTableView through a GridModel, with columns that are child
 * controls holding only properties. A change to a column ends in refresh(), which has the model
 * reread the columns and then restores widths and current row. Rows enter through set_rows(), and
 * more are put in front when the user scrolls to the top. While the grid itself does such work,
 * moving_ is set, so that the view's signals are not taken for moves by the user.
 */
#include "formsdv/controls/grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "formsdv/controls/grid_model.h"
#include "platform/values/scope_guard.h"

namespace compras::forms {
namespace {

Grid& grid_of(const GridColumn& column) { return static_cast<Grid&>(*column.parent()); }

}  // namespace

// The first call hands over all the rows and leaves an empty list behind, so later calls report
// that there are no more.
RowSource RowSource::of(std::vector<Field> fields, std::vector<Values> rows) {
  return {std::move(fields),
          [rows = std::move(rows)]() mutable { return std::exchange(rows, {}); }};
}

// A column is drawn by its grid: its own widget only keeps its properties, and is never shown.
GridColumn::GridColumn(const Place& place, std::string source, std::string caption)
    : Control(place, Kind::column, new QWidget),
      ctrlsource(std::move(source)),
      position_(static_cast<int>(place.parent->members().size()) + 1),
      width_(place.bounds.width) {
  // The grid does not list this column yet, so the refresh this causes leaves it out;
  // members_changed() brings it in once it is adopted.
  set_caption(std::move(caption));
}

// Here left is the column's place in the grid, counted from 1, and not pixels.
Rect GridColumn::bounds() const { return {position_, 0, width_, Rect::kRowHeight}; }

void GridColumn::set_bounds(Rect bounds) {
  // Stored before the move, whose refresh applies the widths.
  width_ = bounds.width;
  grid_of(*this).move_column(*this, bounds.left);
}

void GridColumn::show_caption() { grid_of(*this).refresh(); }
void GridColumn::show_state() { grid_of(*this).refresh(); }

Grid::Grid(const Place& place)
    : Container(place, Kind::grid, new QTableView), model_(std::make_unique<GridModel>(*this)) {
  tab_stop = true;
  auto& view = widget_as<QTableView>();
  view.setModel(model_.get());
  view.setSelectionBehavior(QTableView::SelectRows);
  view.setSelectionMode(QTableView::SingleSelection);
  // Makes the scroll bar count in rows, on which fetch_preceding() relies.
  view.setVerticalScrollMode(QTableView::ScrollPerItem);
  view.setAlternatingRowColors(true);
  view.setWordWrap(false);
  view.verticalHeader()->hide();
  view.verticalHeader()->setDefaultSectionSize(Rect::kRowHeight - 2);
  view.horizontalHeader()->setHighlightSections(false);
  view.horizontalHeader()->setStretchLastSection(true);

  // Must come after setModel(), which gives the view a new selection model.
  QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, model_.get(),
                   [this] {
                     if (!moving_ && on_row_change) guard(on_row_change);
                   });
  QObject::connect(&view, &QTableView::doubleClicked, model_.get(), [this] {
    if (on_choose) guard(on_choose);
  });
  // Queued, so that rows are not added while the scroll bar is still dealing with its own change.
  QObject::connect(
      view.verticalScrollBar(), &QScrollBar::valueChanged, model_.get(),
      [this](int top_row) {
        if (top_row == 0 && !moving_) guard([this] { fetch_preceding(); });
      },
      Qt::QueuedConnection);
}

Grid::~Grid() {
  // Stays set to the end, so that signals sent during the teardown do not reach on_row_change.
  moving_ = true;
  // The model is destroyed before the view, which the base class owns, so the view must let go of
  // it here.
  widget_as<QTableView>().setModel(nullptr);
}

GridColumn& Grid::add_column(std::string ctrlsource, std::string caption, int width) {
  return add<GridColumn>("Column" + std::to_string(members().size() + 1), {.width = width},
                         std::move(ctrlsource), std::move(caption));
}

std::vector<GridColumn*> Grid::columns() const {
  std::vector<GridColumn*> columns;
  for (Control* member : members()) columns.push_back(static_cast<GridColumn*>(member));
  // Members stand in the order of adding, which differs from the shown order once a column has
  // been moved.
  std::ranges::sort(columns, {}, &GridColumn::position_);
  return columns;
}

GridColumn* Grid::column_at(int screen_x) const {
  const auto& view = widget_as<QTableView>();
  const int section = view.columnAt(view.viewport()->mapFromGlobal(QPoint(screen_x, 0)).x());
  // Sections follow the order of columns(), hidden ones included, so the section serves as the
  // index.
  return section < 0 ? nullptr : columns()[section];
}

void Grid::move_column(GridColumn& column, int position) {
  std::vector<GridColumn*> order = columns();
  std::erase(order, &column);
  // Moving A to place 3 among A, B, C leaves B, C and inserts before index 2, giving B, C, A. A
  // place of 9 is clamped to the same index, and 0 means the front.
  const int before = std::clamp(position - 1, 0, static_cast<int>(order.size()));
  order.insert(order.begin() + before, &column);
  for (int k = 0; GridColumn * each : order) each->position_ = ++k;
  refresh();
}

void Grid::members_changed() {
  // Closes the gap that a removed column leaves: places 1 and 3 become 1 and 2.
  for (int k = 0; GridColumn * column : columns()) column->position_ = ++k;
  refresh();
}

void Grid::refresh() {
  // Noted before the model rereads its columns, and put back at the end.
  const std::optional<std::size_t> row = current_row();
  const auto moving = scoped_value(moving_, true);
  model_->read_columns();
  size_columns();
  set_current_row(row);
}

void Grid::size_columns() {
  auto& view = widget_as<QTableView>();
  for (int section = 0; const GridColumn* column : columns()) {
    view.setColumnWidth(section, column->width_);
    view.setColumnHidden(section++, !column->visible());
  }
}

void Grid::set_rows(RowSource source) {
  const auto moving = scoped_value(moving_, true);
  model_->set_source(std::move(source));
  size_columns();
  const int preceding = model_->fetch_preceding();
  // Without rows, row_count() - 1 would wrap round to a huge number.
  if (row_count() == 0) return;
  // With 20 rows put in front, row 20 is the first one after them. If those 20 are all there is,
  // the last, row 19, is taken.
  set_current_row(std::min<std::size_t>(preceding, row_count() - 1));
  auto& view = widget_as<QTableView>();
  view.scrollTo(view.currentIndex(), QTableView::PositionAtCenter);
}

void Grid::fetch_preceding() {
  auto& view = widget_as<QTableView>();
  // The queued call may come after the user has scrolled away from the top.
  if (view.verticalScrollBar()->value() != 0) return;
  const auto moving = scoped_value(moving_, true);
  const int added = model_->fetch_preceding();
  // Laid out at once, so that the range of the scroll bar takes in the new rows; setValue() would
  // otherwise be cut to the old range.
  view.doItemsLayout();
  // With 30 rows added, the row that stood at the top is now row 30, so the view seems not to
  // move.
  view.verticalScrollBar()->setValue(added);
}

const std::vector<RowSource::Field>& Grid::fields() const { return model_->fields(); }
std::size_t Grid::row_count() const { return model_->rows().size(); }

std::optional<std::size_t> Grid::current_row() const {
  const QModelIndex index = widget_as<QTableView>().currentIndex();
  if (!index.isValid()) return std::nullopt;
  return index.row();
}

// Does not call on_row_change, as moving_ is set; no row clears the current one.
void Grid::set_current_row(std::optional<std::size_t> row) {
  const auto moving = scoped_value(moving_, true);
  widget_as<QTableView>().setCurrentIndex(row ? model_->index(static_cast<int>(*row), 0)
                                              : QModelIndex());
}

// Points into the model's own rows, so it must not be kept across a change of them.
const Values* Grid::current() const {
  const std::optional<std::size_t> row = current_row();
  return row ? &model_->rows()[*row] : nullptr;
}

}  // namespace compras::forms
