/*
 * Moves from the header on screen to the first, previous, next or last one in a chosen order.
 * `place_of` turns the typed header into a key of that order. In the server modes the key goes to
 * the table's mirror, and locally it is sought in an index, with the view limited to the current
 * company.
 */
#include "document/navigation.h"

#include "context/messages.h"
#include "document/stored_document.h"
#include "mirror/mirrors.h"

namespace compras {
namespace {

/// An order of the header table, and a header's place in it within its company.
struct Place {
  const Index& index;
  Values key;
};

// Series and number close the key, so that two documents of the same date or supplier still have
// distinct places.
Place place_of(const Header& h, SearchOrder order) {
  const auto& table = header_table(h.kind);
  switch (order) {
    case SearchOrder::by_supplier:
      return {table.by_party, {h.supplier, h.serie, h.numero}};
    case SearchOrder::by_reference:
      return {table.by_refer, {h.refer, h.serie, h.numero}};
    case SearchOrder::by_date:
      return {table.by_fecha, {h.fecha, h.serie, h.numero}};
    default:
      return {table.by_numero, {h.serie, h.numero}};
  }
}

bool enc_sql(Session& s, const Header& typed, SearchOrder order, Direction direction) {
  const auto& table = header_table(typed.kind);
  // The order travels as its number, so the values of `SearchOrder` must match the order in which
  // the mirror knows them.
  const Lookup found = mirror_of(table)->navigate(
      s, s.cursor(table), direction, static_cast<std::size_t>(order), place_of(typed, order).key);
  if (found == Lookup::found) return true;
  f_error(s, found == Lookup::failed             ? "El servidor SQL no responde"
             : direction == Direction::anterior  ? "No hay registro anterior"
             : direction == Direction::siguiente ? "No hay registro posterior"
                                                 : "NO HAY REGISTROS");
  return false;
}

}  // namespace

bool encontrar(Session& s, const Header& typed, const std::optional<DocumentKey>& shown,
               SearchOrder order, Direction direction) {
  if (s.server_mode()) return enc_sql(s, typed, order, direction);

  const auto& table = header_table(typed.kind);
  Cursor& row = s.cursor(table);
  auto [index, key] = place_of(typed, order);
  // The local indexes begin with the company, which `place_of` leaves out.
  key.insert(key.begin(), s.empresa_actual);
  const ScopedView company(row, &index, table.empresa == s.empresa_actual);
  switch (direction) {
    case Direction::primero:
      return row.first();
    case Direction::anterior:
      // With nothing before the key, the move ends on the first document.
      return row.seek(key, Cursor::Seek::before) || row.first();
    case Direction::siguiente:
      // With 5 shown and typed, the search lands on 5 and steps on. With 7 typed over it, the
      // search lands on 7 or the one after, and stepping on would skip it.
      return row.seek(key, Cursor::Seek::at_or_after) &&
             (document_of(row, table) != shown || row.next());
    default:
      return row.last();
  }
}

}  // namespace compras
