#include "session/mirrored_row.h"

#include "mirror/mirrors.h"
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

Lookup of_changed_rows(Session& s, const sql::Result& result, std::string_view failure) {
  if (!sent(s, result, failure)) return Lookup::failed;
  return result.changed_rows > 0 ? Lookup::found : Lookup::missing;
}

}  // namespace

Lookup send_stored_update(Session& s, const Mirror& mirror, const Cursor& row,
                          std::string_view failure) {
  return of_changed_rows(s, mirror.update(s, row), failure);
}

Lookup update_stored_row(Session& s, Cursor& row, const Assignments& values,
                         std::string_view failure) {
  if (row.at_end()) return Lookup::missing;
  row.update(values);
  return s.server_mode() ? send_stored_update(s, *mirror_of(row.table()), row, failure)
                         : Lookup::found;
}

Lookup erase_stored_row(Session& s, Cursor& row, std::string_view failure) {
  if (row.at_end()) return Lookup::missing;
  const Lookup erased = s.server_mode()
                            ? of_changed_rows(s, mirror_of(row.table())->erase(s, row), failure)
                            : Lookup::found;
  if (erased == Lookup::found) row.erase();
  return erased;
}

}  // namespace compras
