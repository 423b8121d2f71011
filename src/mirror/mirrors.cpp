/*
 * Keeps the one list of mirrors and searches it: to find the mirror that describes a table, and to
 * walk over a server's tables, writing their index columns from the values in each row.
 */
#include "mirror/mirrors.h"

#include <fmt/core.h>

#include <algorithm>

namespace compras {

const std::vector<const Mirror*>& all_mirrors() {
  static const std::vector<const Mirror*> mirrors{
      &sq_emp(),   &sq_sis(),  &sq_usu(),  &sq_der(), &sq_con(), &sq_ccc(),  &sq_cli(), &sq_pro(),
      &sq_art(),   &sq_cod(),  &sq_fam(),  &sq_fab(), &sq_di(),  &sq_l(),    &sq_adu(), &sq_div(),
      &sq_alm(),   &sq_lot(),  &sq_llot(), &sq_fp(),  &sq_lfp(), &sq_ldeu(), &sq_ent(), &sq_albp(),
      &sq_comp(),  &sq_ofe(),  &sq_ped(),  &sq_alb(), &sq_fac(), &sq_pla(),  &sq_sal(), &sq_lent(),
      &sq_lalbp(), &sq_lcom(), &sq_lped(), &sq_lfac()};
  return mirrors;
}

const Mirror* mirror_of(const Table& table) {
  // Tables are matched by address, not by name: `Mirror::table` is a reference, so a copy of a
  // `Table` would find nothing.
  const auto found =
      std::ranges::find(all_mirrors(), &table, [](const Mirror* mirror) { return &mirror->table; });
  return found == all_mirrors().end() ? nullptr : *found;
}

void fill_index_columns(Database& server) {
  for (const Mirror* mirror : all_mirrors()) {
    if (mirror->index_columns.empty()) continue;
    Cursor rows(server, mirror->table);
    for (const Cursor& row : rows.scan({})) {
      for (const IndexColumn& index : mirror->index_columns) {
        // The row is addressed by its record number, one statement per index column. The result is
        // dropped, so a failed update does not stop the rest.
        static_cast<void>(server.query(
            fmt::format("UPDATE {} SET {}=? WHERE id=?", mirror->table.name(), index.name),
            {index.text_of(row), row.record()}));
      }
    }
  }
}

}  // namespace compras
