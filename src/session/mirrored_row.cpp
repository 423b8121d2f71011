#include "session/mirrored_row.h"

#include <fmt/core.h>

#include <algorithm>

#include "mirror/mirrors.h"
#include "session/eje_sql.h"
#include "session/user_action.h"

namespace compras {

bool insert_row(Session& s, Cursor& row, const Assignments& values, std::string_view failure) {
  row.insert(values);
  return !s.server_mode() || sent(s, mirror_of(row.table())->insert(s, row), failure);
}

bool update_row(Session& s, Cursor& row, const Assignments& values, std::string_view failure) {
  row.update(values);
  return !s.server_mode() || sent(s, mirror_of(row.table())->update(s, row), failure);
}

bool erase_row(Session& s, Cursor& row, std::string_view failure) {
  if (s.server_mode() && !sent(s, mirror_of(row.table())->erase(s, row), failure)) return false;
  row.erase();
  return true;
}

namespace {

Written of_changed_rows(Session& s, const sql::Result& result, std::string_view failure) {
  if (!sent(s, result, failure)) return Written::failed;
  return result.changed_rows > 0 ? Written::done : Written::gone;
}

/// Whether the local books hold a row of the key that the values give.
bool key_stored_here(Database& db, const Table& table, const Assignments& values) {
  const auto key = std::ranges::find_if(table.indexes(), &Index::unique);
  if (key == table.indexes().end()) return false;
  Assignments of_key;
  for (const AnyColumn& column : (*key)->columns()) {
    const auto given = std::ranges::find(values, &column, &Assignment::column);
    of_key.push_back({&column, given != values.end() ? given->value : column.typed(Null{})});
  }
  return db.exists(table, matching(of_key));
}

/// Whether the server holds a row of the key of the cursor's row.
bool key_on_server(Session& s, const Mirror& mirror, const Cursor& row) {
  const std::string statement = fmt::format("SELECT COUNT(*) FROM {} WHERE {}", mirror.table.name(),
                                            equal_to_bound(mirror.key));
  const sql::Result counted = eje_sql(s, statement, mirror.key_of(row));
  return counted && as<Int>(counted.scalar()) > 0;
}

bool sending(const Session& s, const Mirror* mirror) { return s.server_mode() && mirror; }

}  // namespace

Written insert_new_row(Session& s, Cursor& row, const Assignments& values, std::string_view failure,
                       const Mirror* mirror) {
  if (!s.server_mode() && key_stored_here(s.db, row.table(), values)) return Written::taken;
  row.insert(values);
  if (!sending(s, mirror)) return Written::done;
  const sql::Result result = mirror->insert(s, row);
  if (result) return Written::done;
  // The statement alone has been undone, and the key is asked after it: two users may have
  // stored the same new code at once, which the server's key lets only one of them do.
  if (!mirror->key.empty() && key_on_server(s, *mirror, row)) return Written::taken;
  static_cast<void>(sent(s, result, failure));
  return Written::failed;
}

Written update_stored_row(Session& s, Cursor& row, const Assignments& values,
                          std::string_view failure, const Mirror* mirror) {
  if (row.at_end()) return Written::gone;
  row.update(values);
  return sending(s, mirror) ? of_changed_rows(s, mirror->update(s, row), failure) : Written::done;
}

Written erase_stored_row(Session& s, Cursor& row, std::string_view failure, const Mirror* mirror) {
  if (row.at_end()) return Written::gone;
  const Written erased =
      sending(s, mirror) ? of_changed_rows(s, mirror->erase(s, row), failure) : Written::done;
  if (erased == Written::done) row.erase();
  return erased;
}

}  // namespace compras
