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

}  // namespace compras
