/*
 * Carries rows between the local tables and their counterparts on the SQL server, guided by a
 * mirror's description of key, columns, index columns and navigations. Writing reads the cursor's
 * row, composes a statement with named parameters and then has the listed extra columns sent.
 * Reading goes the other way: rows are fetched by key or by the nearest value of a navigation,
 * stored locally, and the cursor is placed on them. Local copies are matched by key, so the order
 * of key values has to be that of the mirror's key throughout.
 */
#include "mirror/mirror.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "mirror/cache.h"
#include "mirror/extra_columns.h"
#include "platform/values/text.h"

namespace compras {
namespace {

/// A column on the server, and the value that it is sent.
struct Sent {
  std::string name;
  Value value;

  // The parameter bears the column's name: NOMBRE gives "?NOMBRE", and as an assignment
  // "NOMBRE=?NOMBRE".
  Statement parameter() const { return {'?' + name, {value}}; }
  Statement assignment() const { return Statement{name + '='} + parameter(); }
};

/// Those of the mirror's columns that `wanted` accepts, and then the index columns.
std::vector<Sent> sent_of(const Mirror& mirror, const Cursor& row, auto wanted) {
  if (row.at_end()) throw std::logic_error("No row of " + mirror.table.name() + " to send");
  row.will_read(mirror.columns);
  std::vector<Sent> sent;
  for (const AnyColumn& column : mirror.columns) {
    if (wanted(column)) sent.push_back({upper(column.name()), row.value(column)});
  }
  // These are derived from other columns, so they are sent whatever `wanted` says. Otherwise an
  // update would leave the server's order behind the row's new values.
  for (const IndexColumn& index : mirror.index_columns) {
    sent.push_back({index.name, index.text_of(row)});
  }
  return sent;
}

/// The key condition with each parameter named after its column.
Statement where_row(const Mirror& mirror, const Cursor& row) {
  std::vector<Statement> conditions;
  for (const AnyColumn& column : mirror.key) {
    conditions.push_back(Sent{upper(column.name()), row.value(column)}.assignment());
  }
  return where_all(conditions);
}

/// " WHERE " the key has those values, with the parameters named `prefix` and a number from
/// `first`.
Statement where_key(const ColumnList& key, const Values& values, std::string_view prefix,
                    std::size_t first) {
  std::vector<Statement> conditions;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const AnyColumn& column = key[k];
    // With the prefix "m.param" and first 1, a key of company and code gives "EMPRESA=?m.param1"
    // and "CODIGO=?m.param2".
    conditions.push_back({fmt::format("{}=?{}{}", upper(column.name()), prefix, first + k),
                          {column.stored(values.at(k))}});
  }
  return where_all(conditions);
}

/// All of a table's rows of a key.
Statement select_by_key(const Table& table, const ColumnList& key, const Values& values,
                        std::string_view prefix, std::size_t first) {
  return Statement{"SELECT * FROM " + upper(table.name())} + where_key(key, values, prefix, first);
}

/// The rows of `table`, the key's own or one that shares its columns, that have those values.
Condition rows_of_key(const Table& table, const ColumnList& key, const Values& values) {
  Condition condition;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const AnyColumn& column = key[k];
    // For a detail table the column of the same name is used. It has to exist, as the pointer is
    // followed unchecked.
    const AnyColumn& own = &column.table() == &table ? column : *table.find_column(column.name());
    condition = std::move(condition) && compare(own, Comparison::equal, own.stored(values.at(k)));
  }
  return condition;
}

/// Stands on the local copy of a fetched row. An earlier copy keeps its record number, so that the
/// other cursors on it stay there.
void cache_row(const Mirror& mirror, Cursor& row, const sql::Result& fetched, std::size_t place) {
  Values key_values;
  // Taken from the fetched row and not from the caller, since a navigation does not know the key
  // beforehand.
  for (const AnyColumn& column : mirror.key) key_values.push_back(fetched.at(place, column.name()));
  const Condition of_key = mirror.of_key(key_values);
  const Assignments values = local_row(mirror.table, fetched, place);
  if (!row.find(of_key)) return row.insert(values);
  row.update(values);
  // Leaves one local copy for the key: others with the same key go, and the record just updated
  // stays.
  row.database().erase(mirror.table, of_key && Condition{"id<>?", {row.record()}});
}

sql::Result send_with_extra_columns(Session& s, const Mirror& mirror, const Cursor& row,
                                    const Statement& statement) {
  sql::Result result = statement.send(s);
  if (!result) return result;
  // Comes second because it is an UPDATE by key, which after an insert needs the new row to be
  // there. If it fails, its failure is returned although the first statement has already
  // succeeded.
  sql::Result extra = sq_adic(s, row, where_row(mirror, row));
  return extra ? result : extra;
}

/// Null for a navigation by one of the table's own columns.
const IndexColumn* index_column_of(const Mirror& mirror, std::size_t index) {
  const auto found =
      std::ranges::find(mirror.index_columns, mirror.navigations.at(index), &IndexColumn::name);
  return found == mirror.index_columns.end() ? nullptr : &*found;
}

/// The text beyond which a navigation goes.
Value bound_of(const Mirror& mirror, std::size_t index, const Values& from) {
  if (const IndexColumn* composed = index_column_of(mirror, index)) return composed->text_of(from);
  return mirror.table.find_column(mirror.navigations[index])->stored(from.at(0));
}

}  // namespace

sql::Result Mirror::insert(Session& s, const Cursor& row) const {
  std::vector<std::string> names;
  std::vector<Statement> parameters;
  // Names and parameters are filled in the same pass, so they agree by position: "( A,B) VALUES
  // (?A,?B)".
  for (const Sent& sent : sent_of(*this, row, [](const AnyColumn&) { return true; })) {
    names.push_back(sent.name);
    parameters.push_back(sent.parameter());
  }
  const Statement head{
      fmt::format("INSERT INTO {} ( {}) VALUES (", upper(table.name()), join(names, ","))};
  return send_with_extra_columns(s, *this, row, head + joined(parameters, ",") + Statement{")"});
}

// Leaves out blobs and key columns. The row is found by the key values it has now, so a changed
// key would look for another row.
sql::Result Mirror::update(Session& s, const Cursor& row) const {
  const auto updated = [this](const AnyColumn& column) {
    // Compares addresses, so key and columns have to refer to the same column objects.
    const auto is_it = [&](const AnyColumn& key_column) { return &key_column == &column; };
    return column.type() != ColumnType::blob && std::ranges::none_of(key, is_it);
  };
  std::vector<Statement> assignments;
  for (const Sent& sent : sent_of(*this, row, updated)) assignments.push_back(sent.assignment());
  // Happens only without index columns, when the rest are key columns or blobs. The extra columns
  // are not sent then either.
  if (assignments.empty()) return {};
  const Statement head{fmt::format("UPDATE {} SET ", upper(table.name()))};
  return send_with_extra_columns(s, *this, row,
                                 head + joined(assignments, ",") + where_row(*this, row));
}

sql::Result Mirror::update_column(Session& s, const Cursor& row, const AnyColumn& column) const {
  Value value = row.value(column);
  // An empty value is sent as null. Only this column goes out, without index columns or extra
  // columns.
  const Sent sent{column.name(), is_empty(value) ? Null{} : std::move(value)};
  const Statement head{fmt::format("UPDATE {} SET ", upper(table.name()))};
  return (head + sent.assignment() + where_row(*this, row)).send(s);
}

sql::Result Mirror::set_by_itself(Session& s, const Values& key_values, const AnyColumn& column,
                                  const Value& value) const {
  // The key parameters are numbered and the new value's is named after its column, so the two
  // cannot clash even when the column belongs to the key.
  const Statement update = Statement{fmt::format("UPDATE {} SET ", upper(table.name()))} +
                           Sent{upper(column.name()), column.stored(value)}.assignment() +
                           where_key(key, key_values, "param", 1);
  return s.sys_conexion->run_by_itself(update.text, update.values);
}

// Deletes on the server only; the local copy is not touched here.
sql::Result Mirror::erase(Session& s, const Cursor& row) const {
  return (Statement{"DELETE " + upper(table.name())} + where_row(*this, row)).send(s);
}

// Joins query_of and take, which can also be used apart when the query is run elsewhere.
Lookup Mirror::refresh(Session& s, Cursor& row, const Values& key_values) const {
  const sql::Connection::Query query = query_of(key_values);
  return take(s, row, key_values, s.sys_conexion->run(query.text, query.values));
}

sql::Connection::Query Mirror::query_of(const Values& key_values) const {
  Statement select = select_by_key(table, key, key_values, "m.param", 1);
  return {std::move(select.text), std::move(select.values)};
}

Lookup Mirror::take(Session& s, Cursor& row, const Values& key_values,
                    const sql::Result& fetched) const {
  if (fetched && !fetched.rows.empty()) {
    cache_row(*this, row, fetched, 0);
    return Lookup::found;
  }
  // Reached both when the server has no such row and when it did not answer. In either case the
  // local copy is dropped and the cursor goes to the end, so no old data is taken for current.
  s.db.erase(table, of_key(key_values));
  row.go_to_end();
  if (fetched) return Lookup::missing;
  f_error(s, "El servidor SQL no responde");
  return Lookup::failed;
}

// Works in two steps: the nearest value in the chosen direction, then the rows that have it. Among
// 10, 20 and 30, starting from 20, `siguiente` takes MIN of those above, 30, and `anterior` MAX of
// those below, 10. The first and last need no bound. When nothing is found or a statement fails,
// the cursor stays where it was.
Lookup Mirror::navigate(Session& s, Cursor& row, Direction direction, std::size_t index,
                        const Values& from) const {
  if (index >= navigations.size()) return Lookup::found;
  const std::string& column = navigations[index];
  const std::string from_table = fmt::format(" FROM {} ", upper(table.name()));
  const bool forwards = direction == Direction::primero || direction == Direction::siguiente;
  std::vector<Statement> company;
  if (is_per_company()) company.push_back({"empresa=?empresa_actual", {s.empresa_actual}});

  std::vector<Statement> beyond = company;
  if (direction == Direction::siguiente || direction == Direction::anterior) {
    beyond.push_back(
        {column + (forwards ? ">?param3" : "<?param3"), {bound_of(*this, index, from)}});
  }
  const Statement aggregate{fmt::format("SELECT {}({})", forwards ? "MIN" : "MAX", column)};
  const sql::Result nearest = (aggregate + Statement{from_table} + where_all(beyond)).send(s);
  if (!nearest) return Lookup::failed;
  // MIN or MAX over no rows still returns a row, whose value is null. That means there is nothing
  // further in this direction.
  if (is_null(nearest.scalar())) return Lookup::missing;

  // The company has to be asked for again, since another one may have the same value.
  std::vector<Statement> there = company;
  there.push_back({column + "=?ffvalor", {nearest.scalar()}});
  const sql::Result fetched = (Statement{"SELECT *" + from_table} + where_all(there)).send(s);
  if (!fetched) return Lookup::failed;
  // The row may have gone between the two statements.
  if (fetched.rows.empty()) return Lookup::missing;

  // Several articles may share a value. Backwards, so as to end on the first.
  for (std::size_t place = fetched.rows.size(); place-- > 0;) cache_row(*this, row, fetched, place);
  return Lookup::found;
}

// Gives the values that navigate takes as `from`: one for each piece of an index column, or a
// single one for a plain column. An index outside the navigations throws.
Values Mirror::place_of(const Cursor& row, std::size_t index) const {
  if (const IndexColumn* composed = index_column_of(*this, index)) return composed->values_of(row);
  return {row.value(*table.find_column(navigations[index]))};
}

bool Mirror::fetch_lines(Session& s, const Table& detail, const Values& key_values) const {
  // A table that is not among the details counts as success, and its local rows are left as they
  // are.
  if (std::ranges::find(details, &detail) == details.end()) return true;
  sql::Result fetched = select_by_key(detail, key, key_values, "param", 2).send(s);
  // The local lines are replaced only after a successful fetch, so a failure leaves them in place.
  if (!fetched) return false;
  replace_rows(s.db, detail, rows_of_key(detail, key, key_values), std::move(fetched));
  return true;
}

Values Mirror::key_of(const Cursor& row) const {
  Values values;
  for (const AnyColumn& column : key) values.push_back(row.value(column));
  return values;
}

Condition Mirror::of_key(const Values& key_values) const {
  return rows_of_key(table, key, key_values);
}

// Finds local rows whether or not their key text was stored with trailing blanks. In a column of
// width 5, "A1" matches both "A1" and "A1   ".
Condition Mirror::of_key_filled_or_not(const Values& key_values) const {
  Condition condition;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const AnyColumn& column =
        &key[k].get().table() == &table ? key[k].get() : *table.find_column(key[k].get().name());
    const Value code = column.stored(key_values.at(k));
    const auto* text = std::get_if<std::string>(&code);
    // Numbers, texts that already fill the column and columns without a width have one form only,
    // so equality is enough.
    if (text == nullptr || column.width() <= 0 || text_width(*text) >= column.width()) {
      condition = std::move(condition) && compare(column, Comparison::equal, code);
      continue;
    }
    // One list of two values, which the index serves as it does one.
    condition = std::move(condition) && Condition{column.quoted_name() + " IN (?,?)",
                                                  {*text, pad_right(*text, column.width())}};
  }
  return condition;
}

bool Mirror::is_per_company() const {
  // A key of company and code qualifies. The company alone does not, or navigating the companies
  // would never leave the current one.
  return key.size() > 1 && key.front().get().name() == "empresa";
}

}  // namespace compras
