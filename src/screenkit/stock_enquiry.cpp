/*
 * Shows stock by warehouse in a window that reads its figures again at intervals. Both enquiries
 * end in the same `StockWindow`, told apart by an `Enquiry` with the title, the interval and the
 * function that fetches rows. `take` turns rows into list lines, totals and a column width;
 * `describe` fills the details of one row, with the description and measures from the article's
 * record. On a timeout `refresh` repeats both in that order, unless the fetch returns nothing. A
 * code with wildcards lists its matches, except when the setting ASTERISCO is NO; then, and for
 * any other code, a single article is shown.
 */
#include "screenkit/stock_enquiry.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/key_conditions.h"
#include "context/messages.h"
#include "mirror/cache.h"
#include "platform/ui/window.h"
#include "platform/values/text.h"
#include "schema/articles.h"
#include "screenkit/stock_rows.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::articulo;
using namespace std::chrono_literals;

/// Stock figures are 12 characters wide, or as wide as the widest one shown.
constexpr const char* kQuantity = "9,999,999.9999";
constexpr int kQuantityWidth = 12;
constexpr const char* kHeadings[] = {"STOCK\rTOTAL", "DISPONIBLE", "RESERVADO", "PDTE \rRECIBIR",
                                     "PREVISION"};

/// What tells the two enquiries apart.
struct Enquiry {
  std::string title;
  bool several_articles;
  std::chrono::seconds refreshed_every;
  std::function<std::optional<StockRows>()> refresh;  ///< Nothing keeps the rows that are shown.
};

class StockWindow {
 public:
  StockWindow(Session& s, Enquiry enquiry, const ArticleKey& article, StockRows rows)
      : s_(s), enquiry_(std::move(enquiry)), window_(*s.desktop) {
    // `take` runs first, so that the width is settled before the window opens and there is a first
    // row to describe. With no rows, one that holds just the code stands in, and the details can
    // still name the article.
    take(std::move(rows));
    describe(rows_.empty() ? StockRow{article} : rows_.front());
  }

  void run() {
    window_.run(
        {.title = enquiry_.title,
         .body = ui::Column{details(), list(), totals(), ui::Row{ui::Stretch{}, ui::ok_button()}},
         .timeout = enquiry_.refreshed_every,
         .on_timeout = [this] { refresh(); }});
  }

 private:
  ui::Item details() const {
    const auto quantity = [this](std::string name, const Decimal& value) {
      return ui::Output{
          .name = std::move(name), .value = value, .picture = kQuantity, .width = width_};
    };
    ui::Grid grid;
    if (enquiry_.several_articles) {
      const ArticleKey& article = current_.article;
      grid.rows.push_back(
          {"ARTICULO",
           ui::Row{ui::Output{.name = "raiz", .value = article.raiz, .width = 16},
                   ui::Output{.name = "talla", .value = article.talla, .width = 2},
                   ui::Output{.name = "color", .value = article.color, .width = 2}, ui::Stretch{},
                   "Largo", quantity("largo", measures_[0]), "Ancho",
                   quantity("ancho", measures_[1]), "Alto", quantity("alto", measures_[2])}});
    }
    grid.rows.push_back(
        {"DESCRIPCION",
         ui::Output{.name = "descrip", .value = descrip_, .stretch = true, .rows = 2}});
    grid.rows.push_back(
        {"UBICACION",
         ui::Row{ui::Output{.name = "ubicacion", .value = current_.ubicacion, .width = 20},
                 ui::Stretch{}, "STOCK MINIMO", quantity("stock_min", current_.stock_min),
                 "STOCK MAXIMO", quantity("stock_max", current_.stock_max)}});
    return grid;
  }

  ui::Item list() {
    // The headings must keep the order of `StockRow::figures`, since the cells are filled by
    // position after the warehouse.
    std::vector<ui::ListColumn> columns{{"ALMACEN", Picture::text(4)}};
    for (const char* heading : kHeadings) columns.push_back({heading, kQuantity, width_});
    return ui::List{.name = "existencias",
                    .columns = std::move(columns),
                    .source = ui::source_of([this] { return lines_; }),
                    .on_row = [this](const ui::ListRow& line) { describe(row_of(line)); },
                    .rows = 10};
  }

  ui::Item totals() const {
    ui::Row row{ui::Label{"TOTAL", ui::Label::Style::strong}, ui::Stretch{}};
    for (std::size_t k = 0; k < totals_.size(); ++k) {
      row.items.push_back(ui::Output{.name = fmt::format("total{}", k + 1),
                                     .value = totals_[k],
                                     .picture = kQuantity,
                                     .width = width_});
    }
    return row;
  }

  // A row with stock 10, reserved 2 and pending 5 gives the figures 12, 10, 2, 5 and 17, each
  // added to the total in its position. Lines and totals start from nothing on each call, or a
  // refresh would add to the old ones.
  void take(StockRows rows) {
    rows_ = std::move(rows);
    lines_.clear();
    totals_ = {};
    for (const StockRow& row : rows_) {
      Values cells{row.almacen};
      for (std::size_t k = 0; const Decimal& figure : row.figures()) {
        cells.emplace_back(figure);
        totals_[k++] += figure;
        widen_to(figure);
      }
      // A seventh cell, beyond the six columns, holds the index of the row: the size of `lines_`
      // before this line is added, so the first gets 0. `row_of` reads it back.
      cells.emplace_back(Int{std::ssize(lines_)});
      lines_.push_back({std::move(cells)});
      for (const Decimal& figure : {row.stock_min, row.stock_max}) widen_to(figure);
    }
    // A sum can need more room than any figure in it.
    for (const Decimal& figure : totals_) widen_to(figure);
  }

  /// Once the window is open its columns keep their width.
  void widen_to(const Decimal& figure) {
    width_ = std::max(width_, text_width(Picture(kQuantity).format(figure)));
  }

  const StockRow& row_of(const ui::ListRow& line) const {
    return rows_.at(as<Int>(line.cells.back()));
  }

  /// Through a cursor of its own: the caller's screen goes on reading the shared one.
  void describe(StockRow row) {
    // The row came by value, so it can be made from `current_` itself, as `refresh` does, and
    // still be moved into it.
    current_ = std::move(row);
    const Condition of_row = of_article(s_, articulo, current_.article);
    Cursor& article = s_.cursor(articulo, "artiex");
    // Without an answer it makes do with what the cache holds; the next refresh tells the user.
    if (!article.find(of_row) && refresh_rows(s_, articulo, of_row)) article.find(of_row);
    descrip_ = article[articulo.descrip];
    measures_ = {article[articulo.largo], article[articulo.ancho], article[articulo.alto]};
  }

  void refresh() {
    std::optional<StockRows> rows = enquiry_.refresh();
    if (!rows) return;
    // The list takes its lines from `lines_`, so they are replaced before the reload. The current
    // row is asked for after it, because an index from the old lines may point at another row or
    // at none. If no line is left, the last article stays in the details with an otherwise blank
    // row.
    take(std::move(*rows));
    window_.reload("existencias", ui::Window::Position::kept);
    const std::optional<ui::ListRow> line = window_.current_row("existencias");
    describe(line ? row_of(*line) : StockRow{current_.article});
  }

  Session& s_;
  Enquiry enquiry_;
  ui::Window window_;
  StockRows rows_;
  ui::ListRows lines_;  // The last cell of each is its place in `rows_`.
  std::array<Decimal, 5> totals_;
  int width_ = kQuantityWidth;
  StockRow current_;
  std::string descrip_;
  std::array<Decimal, 3> measures_;
};

std::string spelt_out(const ArticleKey& code) {
  return fmt::format("{} {} {}", code.raiz, code.talla, code.color);
}

}  // namespace

void a_exist(Session& s, const ArticleKey& typed) {
  const ArticleKey pattern{std::string(trim(typed.raiz)), std::string(trim(typed.talla)),
                           std::string(trim(typed.color))};
  // The three parts are joined so that one test finds a wildcard in any of them.
  if (!has_wildcards(spelt_out(pattern)) || leecfg(s, "ASTERISCO") == "NO") {
    return a_exist1(s, pattern);
  }
  const auto reported = [&](std::optional<StockRows> rows) {
    if (!rows) f_error(s, "Error trayendo existencias del servidor SQL");
    return rows;
  };
  // The notice lives inside the inner function, so it is gone before an error is reported or the
  // window opens.
  std::optional<StockRows> rows = reported([&] {
    const Working searching(s, "BUSCANDO REGISTROS...");
    return stock_like(s, pattern);
  }());
  if (!rows) return;
  if (rows->empty()) return f_error(s, "No hay fichas de existencias de los articulos indicados");

  // Out of server mode nothing is fetched or reported, and the window keeps the rows it has.
  const auto refresh = [&] {
    return s.server_mode() ? reported(stock_like(s, pattern)) : std::nullopt;
  };
  StockWindow(s, {"EXISTENCIAS DE ARTICULOS COMO " + spelt_out(pattern), true, 10s, refresh},
              pattern, std::move(*rows))
      .run();
}

void a_exist1(Session& s, const ArticleKey& article) {
  // Looked up once, before the window opens: for an article that was not found, each refresh gives
  // an empty list without a stock query.
  const bool exists = ok_art(s, article) == Lookup::found;
  const auto fetch = [&] {
    const std::optional<StockRows> rows = exists ? stock_of(s, article) : StockRows{};
    if (!rows) f_error(s, "Error trayendo registros de existencia del servidor SQL");
    return rows.value_or(StockRows{});
  };
  StockWindow(s, {"EXISTENCIAS DE ARTICULO: " + spelt_out(article), false, 5s, fetch}, article,
              fetch())
      .run();
}

}  // namespace compras
