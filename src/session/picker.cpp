/*
 * Lists a table's rows a page at a time and makes the row that the user chooses the current one of
 * `chosen_from`. `pick` builds a `Pages`, which finds the row that the list opens on, and `browse`
 * gives the screen a callback that asks it for pages. Pages are found by key, not by position:
 * each row carries its values of the picker's `order`, and the next page is what lies beyond them.
 * The first query that fails marks the `Pages` for good: it fetches nothing more, and `pick` tells
 * the user.
 */
#include "session/picker.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "mirror/cache.h"
#include "platform/ui/dialogs.h"
#include "platform/values/text.h"
#include "session/eje_sql.h"
#include "session/lookups.h"

namespace compras {
namespace {

using From = ui::PageRequest::From;

/// A picker's rows, page by page. Their cells are those that are shown and then the choice.
class Pages {
 public:
  // `table_` is declared before `rows_`, and so is set by the time `of_company` reads it. `order`
  // must not be empty.
  Pages(Session& s, const Picker& picker, const PickerRange& range)
      : s_(s),
        picker_(picker),
        table_(picker.order.front().get().table()),
        rows_(of_company() && range.rows) {
    // It lasts until the constructor ends, so the notice covers the refresh and the search for the
    // first row, but no later page.
    std::optional<Working> searching;
    if (s.server_mode() && !picker.searching.empty()) searching.emplace(s, picker.searching);
    failed_ = picker.cached && !refresh_rows(s, table_, of_company());
    ui::ListRows first = fetch(range.start, 1, false);
    // With codes 10, 20 and 30 and a start at 40, the first query finds nothing and this one, read
    // backwards without a bound, gives 30.
    if (first.empty() && picker.whole) first = fetch({}, 1, true);
    if (!first.empty()) first_ = first.front();
  }

  bool failed() const { return failed_; }

  ui::ListRows page(const ui::PageRequest& request) {
    if (!first_) return {};
    switch (request.from) {
      case From::after:
        return beyond(request.key, request.count, false);
      case From::before:
        // Nothing is listed before the first row, so no query is needed.
        if (!picker_.whole && request.key == first_->key) return {};
        return down_to_first(beyond(request.key, request.count, true));
      case From::last:
        return down_to_first(fetch({}, request.count, true));
      case From::first:
        if (picker_.whole) return fetch({}, request.count, false);
        [[fallthrough]];
      default:
        // `beyond` leaves out the key itself, so a page of 20 is the first row, already held, and
        // the 19 after it.
        ui::ListRows rows = beyond(first_->key, request.count - 1, false);
        rows.insert(rows.begin(), *first_);
        return rows;
    }
  }

 private:
  Condition of_company() const {
    return compare(*table_.find_column("empresa"), Comparison::equal, s_.empresa_actual);
  }

  /// Not every server compares rows of values, so the rows beyond (a, b) are asked for as "a equal
  /// and b beyond" and then as "a beyond". An index serves each.
  ui::ListRows beyond(const Values& key, int count, bool backwards) {
    ui::ListRows rows;
    // After (5, 20) the first round asks for a = 5 and b > 20, and the second for a > 5, only if
    // the page still has room. Backwards, the rows come nearest first.
    for (std::size_t last = key.size(); last-- > 0 && std::ssize(rows) < count;) {
      Condition bound = compare(picker_.order[last],
                                backwards ? Comparison::less : Comparison::greater, key[last]);
      for (std::size_t k = 0; k < last; ++k) {
        bound = std::move(bound) && compare(picker_.order[k], Comparison::equal, key[k]);
      }
      std::ranges::move(fetch(bound, count - std::ssize(rows), backwards),
                        std::back_inserter(rows));
    }
    return rows;
  }

  /// The list begins at its start row, also for whoever scrolls back.
  ui::ListRows down_to_first(ui::ListRows rows) const {
    if (picker_.whole) return rows;
    // The rows come in descending order, so what follows the first row lies before the list: 30,
    // 20, 10, 5 with 10 as the first is cut to 30, 20, 10.
    const auto first = std::ranges::find(rows, first_->key, &ui::ListRow::key);
    if (first != rows.end()) rows.erase(first + 1, rows.end());
    return rows;
  }

  ui::ListRows fetch(const Condition& bound, Int count, bool backwards) {
    if (failed_) return {};
    const Condition where = rows_ && bound;
    // A cached picker reads the local rows that the constructor refreshed, even in the server
    // modes. The other form of paging is for the server; SQL Server takes OFFSET only after an
    // ORDER BY, which `select` always writes.
    const bool local = !s_.server_mode() || picker_.cached;
    const std::string statement =
        select(where, backwards) +
        (local ? fmt::format(" LIMIT {}", count)
               : fmt::format(" OFFSET 0 ROWS FETCH NEXT {} ROWS ONLY", count));
    const sql::Result result =
        local ? s_.db.query(statement, where.values) : eje_sql(s_, statement, where.values);
    failed_ = !result;
    ui::ListRows rows;
    for (std::size_t row = 0; row < result.rows.size(); ++row) rows.push_back(row_of(result, row));
    return rows;
  }

  std::string select(const Condition& where, bool backwards) const {
    std::vector<std::string> names;
    // A column may be shown, chosen and ordered by at once, but is selected once, since `row_of`
    // finds it by name.
    const auto want = [&](const AnyColumn& column) {
      if (std::ranges::count(names, column.name()) == 0) names.push_back(column.name());
    };
    for (const PickerColumn& shown : picker_.columns) want(shown.column);
    std::ranges::for_each(picker_.choice, want);
    std::ranges::for_each(picker_.order, want);

    std::vector<std::string> order;
    for (const AnyColumn& column : picker_.order) {
      // Every column is reversed, not just the first, so that reading backwards gives exactly the
      // opposite order.
      order.push_back(column.name() + (backwards ? " DESC" : ""));
    }
    return fmt::format("SELECT {} FROM {}{} ORDER BY {}", join(names, ","), table_.name(),
                       where.where_clause(), join(order, ","));
  }

  ui::ListRow row_of(const sql::Result& result, std::size_t place) const {
    const auto cell = [&](const AnyColumn& column) {
      return column.stored(result.at(place, column.name()));
    };
    ui::ListRow row;
    for (const PickerColumn& shown : picker_.columns) {
      row.cells.push_back(shown.text ? shown.text(cell(shown.column)) : cell(shown.column));
    }
    // The choice goes last and without `text`, because `pick` takes it from the end of the cells
    // as a key.
    for (const AnyColumn& column : picker_.choice) row.cells.push_back(cell(column));
    for (const AnyColumn& column : picker_.order) row.key.push_back(cell(column));
    return row;
  }

  Session& s_;
  const Picker& picker_;
  const Table& table_;
  Condition rows_;
  // Empty when the list has no rows or the search for it failed; `page` then answers no rows.
  std::optional<ui::ListRow> first_;
  bool failed_ = false;
};

Picture picture_of(const PickerColumn& shown) {
  if (shown.text) return {};
  // Numbers share one wide picture with two decimals, whatever the column's own.
  return shown.column.type() == ColumnType::number ? "9,999,999,999.99" : shown.column.picture();
}

std::optional<ui::ListRow> browse(Session& s, const Picker& picker, Pages& pages) {
  if (s.desktop == nullptr || pages.failed()) return std::nullopt;
  std::vector<ui::ListColumn> columns;
  for (const PickerColumn& shown : picker.columns) {
    columns.push_back({shown.heading, picture_of(shown), shown.width});
  }
  return ui::browse(*s.desktop, picker.title, std::move(columns),
                    [&](const ui::PageRequest& request) { return pages.page(request); });
}

}  // namespace

Values pick(Session& s, const Picker& picker, const PickerRange& range) {
  Pages pages(s, picker, range);
  const std::optional<ui::ListRow> row = browse(s, picker, pages);
  // It has its full size even when nothing is chosen, so that `pick_code` can take its front.
  Values choice(picker.choice.size());
  // Asked after browsing, since a later page may have failed too; a row chosen by then is dropped.
  if (pages.failed()) {
    f_error(s, picker.server_failure);
  } else if (row) {
    choice.assign(row->cells.end() - std::ssize(choice), row->cells.end());
    look_up(s, picker.chosen_from, choice);
  } else {
    // Otherwise the row of an earlier lookup would pass for the user's choice.
    s.cursor(picker.chosen_from).go_to_end();
  }
  return choice;
}

std::string pick_code(Session& s, const Picker& picker, std::string_view start) {
  const Condition from =
      compare(picker.order.front(), Comparison::greater_or_equal, std::string(start));
  return as<std::string>(pick(s, picker, {from}).front());
}

}  // namespace compras
