/*
 * Runs one search from the key boxes to the return table. rows_from gives the keys to the
 * evaluator and then picks the local cursor or the server's query; result_of evaluates the return
 * expression on the chosen row, and hand_back uses that text to place the caller's cursor. The
 * evaluator is shared state: the parameters that rows_from defines stay there for later
 * expressions.
 */
#include "formsdv/finders/search_runner.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "formsdv/finders/key_text.h"
#include "formsdv/finders/table_rows.h"
#include "formsdv/odvapp.h"
#include "mirror/mirrors.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

constexpr int kCompanyWidth = 4;

// The columns that tell a table's rows apart.
ColumnList key_of(const Table& table, const Index* fallback) {
  // A mirrored table's own key goes before the fallback index, which may be null; with neither,
  // the list is empty.
  if (const Mirror* mirror = mirror_of(table)) return mirror->key;
  return fallback ? fallback->columns() : ColumnList();
}

}  // namespace

SearchRunner::SearchRunner(App& app, Search search) : s_(app.s), search_(std::move(search)) {
  evaluator_.define("ODVAPP", odvapp(app));
}

std::string SearchRunner::evaluate(const std::string& expression) {
  if (expression.empty()) return {};
  const reports::Outcome outcome = evaluator_.evaluate(expression);
  if (outcome) return as<std::string>(outcome.value);
  f_error(s_, fmt::format("Error en una expresión de BUSC.CFF:\r{}\r{}", expression,
                          outcome.error->message));
  return {};
}

RowSource SearchRunner::rows_from(const Values& keys) {
  // All four parameters are defined on every search, the missing ones as empty text, so an
  // expression can name any of them and never reads one left from an earlier search.
  for (std::size_t k = 0; k < Search::kMostKeys; ++k) {
    evaluator_.define(fmt::format("cParametro{}", k + 1),
                      k < keys.size() ? keys[k] : std::string());
  }
  return s_.server_mode() ? from_server(keys) : from_table();
}

RowSource SearchRunner::from_table() {
  Cursor cursor(s_.db, *search_.fich_ida);
  cursor.set_order(search_.tagida);
  cursor.set_filter(local_restriction());
  // The seek only chooses the starting row. Rows before it that pass the filter can still be
  // reached backwards.
  cursor.seek(key_values(*search_.tagida, evaluate(search_.exp_ida)), Cursor::Seek::at_or_after);
  return local_rows(cursor, search_.fetched);
}

Condition SearchRunner::local_restriction() {
  Condition restriction;
  // A blank setkey keeps to the current company, NOKEY sets no limit, and anything else is an
  // expression whose text the key must begin with. Company "1" is padded to "1   " so that it
  // fills its place in the key.
  if (search_.setkey.empty()) {
    restriction = key_begins_with(*search_.tagida, pad_right(s_.empresa_actual, kCompanyWidth));
  } else if (search_.setkey != "NOKEY") {
    restriction = key_begins_with(*search_.tagida, evaluate(search_.setkey));
  }
  // Companies from "Z" on are the users' scratch ones.
  const std::string& table = search_.fich_ida->name();
  const AnyColumn* empresa = search_.fich_ida->find_column("empresa");
  if (!empresa || (table != "empresa" && table != "usuario")) return restriction;
  return std::move(restriction) && compare(*empresa, Comparison::less, std::string("Z"));
}

RowSource SearchRunner::from_server(const Values& keys) const {
  ColumnList compared;
  Values from;
  // Key boxes without a matching column are ignored, and so are columns without a key. With no
  // pairs at all, from_key sets no lower limit.
  for (std::size_t k = 0; k < std::min(keys.size(), search_.campo.size()); ++k) {
    compared.push_back(search_.campo[k]);
    from.push_back(key_value(search_.campo[k], as<std::string>(keys[k])));
  }
  ServerView view{search_.fich_ida, search_.fetched,
                  server_restriction() && from_key(compared, from, From::at),
                  search_.tagida->columns()};
  // The key columns are added after the index's own, because each batch starts after the last row
  // of the one before: rows with equal order values could otherwise be skipped between batches.
  for (const AnyColumn& column : key_of(*search_.fich_ida, nullptr)) {
    if (!position_in(view.order, column)) view.order.push_back(column);
  }
  return server_rows(s_, std::move(view));
}

Condition SearchRunner::server_restriction() const {
  if (!search_.fempresa.empty()) {
    // The company is the one value that the condition may ask for.
    const sql::PlainStatement condition = sql::plain_statement(search_.fempresa);
    // The parentheses keep an "or" inside the condition from mixing with the key comparison joined
    // to it. Every parameter gets the current company, so a condition with two of them receives it
    // twice.
    return {"(" + condition.text + ")", Values(condition.parameters.size(), s_.empresa_actual)};
  }
  const AnyColumn* empresa = search_.fich_ida->find_column("empresa");
  return empresa ? compare(*empresa, Comparison::equal, s_.empresa_actual) : Condition();
}

std::optional<Value> SearchRunner::cell(const Values* row, std::string_view name) const {
  const AnyColumn* column = search_.fich_ida->find_column(name);
  const auto position = column ? position_in(search_.fetched, *column) : std::nullopt;
  // Nothing means that the table lacks the column or that it was not fetched. A null row is
  // different: it gives the column's blank value.
  if (!position) return std::nullopt;
  return row ? (*row)[*position] : column->typed({});
}

bool SearchRunner::matches(const Values& row, const Value& key) const {
  if (search_.campo.empty()) return true;
  const Value first = cell(&row, search_.campo.front().get().name()).value_or(Value());
  if (const auto* text = std::get_if<std::string>(&first)) {
    // Text matches by its beginning, so "AB12" matches the key "AB". Other types are compared in
    // their text form, so the number 12 does not match "1".
    return text->starts_with(as<std::string>(key));
  }
  return as<std::string>(first) == as<std::string>(key);
}

std::string SearchRunner::result_of(const Values* row) {
  // Bare column names in the expression are looked up in this row.
  evaluator_.set_default_object({[this, row](std::string_view name) -> reports::Member {
    if (std::optional<Value> value = cell(row, name)) return std::move(*value);
    return {};
  }});
  // The object holds a pointer to the caller's row, so it is removed on every way out, before that
  // row can go away.
  const ScopeGuard forget([this] { evaluator_.set_default_object({}); });
  return std::string(trim(evaluate(search_.exp_vuelta)));
}

void SearchRunner::hand_back(Cursor& vuelta, const Values& row, const std::string& result) const {
  if (s_.server_mode()) return store(vuelta, row);
  const Index* tag = vuelta.table().find_index(search_.tagvuelta);
  // Without a return index there is nothing to search by, and the cursor is left past the last
  // row.
  if (!tag) return vuelta.go_to_end();

  const ScopedView by_tag(vuelta, tag, {});
  const auto seek = [&](const std::string& text) {
    // On a tag of company, article, size and colour, a result that ends after the article gives
    // two values; size and colour are then filled with blanks for the exact seek. If that fails,
    // the first row whose key begins with the text is taken.
    Values key = key_values(*tag, text);
    // The trimming took the last columns away when they were blank.
    while (key.size() < tag->columns().size())
      key.push_back(tag->columns()[key.size()].get().typed({}));
    return vuelta.seek(key) || vuelta.find(key_begins_with(*tag, text));
  };
  // A search may or may not return the company that its tag begins with.
  if (begins_with_company(*tag) && seek(pad_right(s_.empresa_actual, kCompanyWidth) + result))
    return;
  seek(result);
}

void SearchRunner::store(Cursor& vuelta, const Values& row) const {
  const Table& table = vuelta.table();
  // The key decides between updating and inserting: a row found by its key values is updated,
  // otherwise one is inserted.
  const ColumnList key_columns = key_of(table, table.find_index(search_.tagvuelta));
  Assignments values;
  Assignments key;
  for (const AnyColumn& column : table.columns()) {
    const std::optional<Value> value = cell(&row, column.name());
    // Columns are paired by name, so those that the search did not fetch are passed over and an
    // update leaves them as they were. Memos are not copied.
    if (!value || column.type() == ColumnType::memo) continue;
    values.push_back({&column, *value});
    if (position_in(key_columns, column)) key.push_back(values.back());
  }
  if (!key.empty() && vuelta.find(matching(key))) return vuelta.update(values);
  vuelta.insert(values);
}

}  // namespace compras::forms
