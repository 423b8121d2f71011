#pragma once

#include <optional>
#include <vector>

#include "formsdv/controls/container.h"
#include "platform/tables/column.h"
#include "platform/values/picture.h"

namespace compras::forms {

class GridModel;

/// The rows of a grid, which asks for them batch by batch as the user scrolls.
struct RowSource {
  struct Field {
    std::string name;
    Picture picture;
    ColumnType type = ColumnType::text;
  };
  /// The next batch; an empty one when there are no more.
  using Fetch = std::function<std::vector<Values>()>;

  /// What each row holds. Give all there are: users may add a column for any of them that a grid
  /// shows.
  std::vector<Field> fields;
  Fetch following;
  /// For rows that start in the middle: the batch before those given so far, in their order.
  Fetch preceding;

  /// Rows that are all at hand.
  static RowSource of(std::vector<Field> fields, std::vector<Values> rows);
};

/// A column of a grid. Of its bounds, `left` is its position among the columns, from 1.
class GridColumn : public Control {
 public:
  explicit GridColumn(const Place& place, std::string ctrlsource = {}, std::string caption = {});

  /// Its last name is the field that the column shows.
  std::string ctrlsource;

  /// 0 shows the whole of a text.
  int shown_characters = 0;

  Rect bounds() const override;
  void set_bounds(Rect bounds) override;

 private:
  friend class Grid;

  void show_caption() override;
  void show_state() override;

  int position_;
  int width_;
};

/// Rows to look at and choose from. Its members are its columns.
class Grid : public Container {
 public:
  explicit Grid(const Place& place);
  ~Grid() override;

  GridColumn& add_column(std::string ctrlsource, std::string caption, int width);

  /// From left to right.
  std::vector<GridColumn*> columns() const;

  /// The column under a point of the screen; null when there is none.
  GridColumn* column_at(int screen_x) const;

  /// Shows other rows, and stands on the first that `following` gives.
  void set_rows(RowSource source);
  const std::vector<RowSource::Field>& fields() const;

  /// How many rows it has fetched so far, and the position among them of the current one.
  std::size_t row_count() const;
  std::optional<std::size_t> current_row() const;
  void set_current_row(std::optional<std::size_t> row);

  /// The current row; null when there are no rows.
  const Values* current() const;

  void refresh() override;

  /// The user has moved to another row.
  std::function<void()> on_row_change;
  /// A double click or Enter on a row.
  std::function<void()> on_choose;

 private:
  friend class GridColumn;

  void members_changed() override;
  void move_column(GridColumn& column, int position);
  void size_columns();
  void fetch_preceding();

  std::unique_ptr<GridModel> model_;
  bool moving_ = false;  // Code, not the user, is changing the current row.
};

}  // namespace compras::forms
