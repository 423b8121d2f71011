/*
 * Reads the rows behind both stock enquiries with one query, narrowed by a condition that each
 * caller builds. For a pattern the database compares only what stands before the first wildcard,
 * and `stock_like` then drops the rows that the full pattern refuses. A failed query gives
 * nothing, while no match gives an empty list.
 */
#include "screenkit/stock_rows.h"

#include <algorithm>

#include "context/key_conditions.h"
#include "platform/values/text.h"
#include "schema/stock.h"
#include "session/eje_sql.h"

namespace compras {
namespace {

using schema::exist;

constexpr std::string_view kWildcards = "*?";

std::string_view without_first_character(std::string_view text) {
  return text.substr(left(text, 1).size());
}

bool matches_wildcards(std::string_view text, std::string_view pattern) {
  // After a mismatch the last "*" takes one more character, and the rest is tried again.
  std::optional<std::pair<std::string_view, std::string_view>> retry;
  // Matching "A12B" to "A*B": the star saves "12B" and "B"; "1" and then "2" fail, each time
  // moving the saved text on by one character, until "B" meets "B".
  while (!text.empty()) {
    if (pattern.starts_with('*')) {
      pattern.remove_prefix(1);
      retry.emplace(text, pattern);
    } else if (pattern.starts_with('?') || pattern.starts_with(left(text, 1))) {
      text = without_first_character(text);
      pattern = without_first_character(pattern);
    } else if (retry) {
      retry->first = without_first_character(retry->first);
      std::tie(text, pattern) = *retry;
    } else {
      return false;
    }
  }
  // Once the text is used up, stars may remain, since they can stand for nothing, but a "?" may
  // not: "AB" fits "AB*" and not "AB?".
  return pattern.find_first_not_of('*') == pattern.npos;
}

bool matches(std::string_view text, std::string_view part) {
  return has_wildcards(part) ? matches_wildcards(text, part) : text.starts_with(part);
}

/// What an index can do for a pattern: the rest is matched here, the same for every database.
Condition could_match(const TextColumn& column, std::string_view part) {
  // "AB*1" is cut to "AB", and "*1" to an empty beginning. The cut can only let more rows through,
  // which `stock_like` then filters.
  return begins_with(column, trim_right(part.substr(0, part.find_first_of(kWildcards))));
}

std::optional<StockRows> stock_where(Session& s, Condition where) {
  where = std::move(where) && (exist.stock != 0 || exist.stock_rese != 0 || exist.stock_pedi != 0);
  const sql::Result result = eje_sql(
      s,
      "SELECT raiz,talla,color,almacen,stock,stock_rese,stock_pedi,ubicacion,stock_min,stock_max"
      " FROM exist" +
          where.where_clause() + " ORDER BY raiz,talla,color,almacen",
      where.values);
  if (!result) return std::nullopt;
  StockRows rows;
  rows.reserve(result.rows.size());
  for (const Values& row : result.rows) {
    // Cells are read by their place in the SELECT, so its columns and these numbers must change
    // together. Trailing blanks go, or "*B" would not match a code padded to "AB  ".
    const auto text = [&](int k) { return std::string(trim_right(as<std::string>(row[k]))); };
    const auto number = [&](int k) { return as<Decimal>(row[k]); };
    rows.push_back({{text(0), text(1), text(2)},
                    text(3),
                    number(4),
                    number(5),
                    number(6),
                    text(7),
                    number(8),
                    number(9)});
  }
  return rows;
}

}  // namespace

bool has_wildcards(std::string_view part) { return part.find_first_of(kWildcards) != part.npos; }

std::optional<StockRows> stock_like(Session& s, const ArticleKey& pattern) {
  auto rows = stock_where(
      s, exist.empresa == s.empresa_actual && could_match(exist.raiz, pattern.raiz) &&
             could_match(exist.talla, pattern.talla) && could_match(exist.color, pattern.color));
  if (!rows) return rows;
  std::erase_if(*rows, [&](const StockRow& row) {
    return !matches(row.article.raiz, pattern.raiz) || !matches(row.article.talla, pattern.talla) ||
           !matches(row.article.color, pattern.color);
  });
  return rows;
}

std::optional<StockRows> stock_of(Session& s, const ArticleKey& article) {
  return stock_where(s, of_article(s, exist, article));
}

}  // namespace compras
