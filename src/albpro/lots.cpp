/*
 * Keeps the quantities of lots in step with the movements of document lines. `guardar` undoes and
 * then redoes within one user action: `give_back_lots` subtracts each old movement from its lot
 * and deletes it, and then each new entry gets its number, enters its lot and leaves a movement.
 * The movement stores the quantity, which is what makes the undoing possible. Each step returns
 * false on failure, which stops the ones after it.
 */
#include "albpro/lots.h"

#include <algorithm>

#include "context/key_conditions.h"
#include "context/messages.h"
#include "mirror/cache.h"
#include "schema/stock.h"
#include "session/lookups.h"
#include "session/mirrored_row.h"
#include "session/user_action.h"

namespace compras::albpro {
namespace {

using schema::linlote;
using schema::lotes;

constexpr std::string_view kLotNotSaved = "Error salvando en el servidor el lote";

// Leaves the article out, so that a line whose article has changed still finds the movements of
// the former one.
Condition movements_of(const Session& s, const LotOwner& owner) {
  return linlote.empresa == s.empresa_actual && linlote.tipo == owner.tipo &&
         linlote.seroper == owner.document.serie && linlote.numoper == owner.document.numero &&
         linlote.lin == owner.linea;
}

// Serves `lotes` and `linlote` alike, as both are a `schema::LotTable`. The result works both as a
// condition, through `matching`, and as the values of a new row.
Assignments article_key(const Session& s, const schema::LotTable& table,
                        const ArticleKey& article) {
  return {table.empresa = s.empresa_actual, table.raiz = article.raiz, table.talla = article.talla,
          table.color = article.color};
}

Assignments lot_key(const Session& s, const schema::LotTable& table, const ArticleKey& article,
                    const LotEntry& lot) {
  Assignments key = article_key(s, table, article);
  key.insert(key.end(), {table.numero = lot.numero, table.serie = lot.serie});
  return key;
}

// Leaves the cursor of `lotes` on the movement's lot, or at its end when there is none; the
// callers read it from there.
Lookup find_lot_of(Session& s, const Cursor& movement) {
  return ok_lot(s, movement[linlote.serie], movement[linlote.numero],
                article_of(movement, linlote));
}

bool fetch(Session& s, const Table& table, const Condition& where) {
  if (refresh_rows(s, table, where)) return true;
  mete_err(s, "Error servidor SQL. TRAYENDO LINEAS DE LOTES", Finding::server_error);
  return false;
}

/// What a lot holds once a quantity has entered it.
Assignments with_quantity(const Cursor& lot, const Decimal& cantidad) {
  // The quantity may be negative: giving back a movement of 4 passes -4, so a lot of 10 falls to 6
  // and its available quantity falls by 4 too.
  return {lotes.cantidad = lot[lotes.cantidad] + cantidad,
          lotes.disponible = lot[lotes.disponible] + cantidad};
}

/// At QUERNAL a lot without a number takes the article's next.
bool number_lot(Session& s, const ArticleKey& article, LotEntry& entry) {
  if (entry.numero != 0 || leecfg(s, "DVCLIENTE") != "QUERNAL") return true;
  const Condition its_lots = matching(article_key(s, lotes, article));
  if (!fetch(s, lotes, its_lots)) return false;
  // Counts over all the article's lots, whatever their series: a highest number of 7 gives 8. They
  // are fetched just before, so that lots added by other clients count.
  entry.numero = s.db.max(lotes.numero, its_lots) + 1;
  return true;
}

bool add_to_lot(Session& s, const ArticleKey& article, const LotEntry& entry) {
  if (!answered(s, ok_lot(s, entry.serie, entry.numero, article))) return false;
  Cursor& lot = s.cursor(lotes);
  Assignments values = with_quantity(lot, entry.cantidad);
  // Overwrites the expiry date of an existing lot as well: the last one entered holds for the
  // whole lot.
  values.push_back(lotes.caducidad = entry.caducidad);
  if (!lot.at_end()) return update_row(s, lot, values, kLotNotSaved);
  // Only a new row needs its key; an existing one was found by it.
  std::ranges::move(lot_key(s, lotes, article, entry), std::back_inserter(values));
  return insert_row(s, lot, values, kLotNotSaved);
}

bool add_movement(Session& s, const TracedLine& line, const LotEntry& entry) {
  Assignments values = lot_key(s, linlote, line.article, entry);
  // Built while `values` holds the lot's key alone, because `linea` numbers the movements of a lot
  // across all documents: after 1 and 2 comes 3.
  const Condition of_lot = matching(values);
  if (!fetch(s, linlote, of_lot)) return false;
  const LotOwner& owner = line.owner;
  values.insert(values.end(), {linlote.linea = s.db.max(linlote.linea, of_lot) + 1,
                               linlote.tipo = owner.tipo, linlote.seroper = owner.document.serie,
                               linlote.numoper = owner.document.numero, linlote.lin = owner.linea,
                               linlote.fecha = line.fecha, linlote.canti_l = entry.cantidad});
  return insert_row(s, s.cursor(linlote), values, kLotNotSaved);
}

}  // namespace

std::optional<std::vector<LotEntry>> ok_lot_x(Session& s, const LotOwner& owner,
                                              const ArticleKey& article) {
  // Calls `refresh_rows` and not `fetch`, which would record an error: here the empty result tells
  // the caller, who reports it.
  if (!refresh_rows(s, linlote, movements_of(s, owner))) return std::nullopt;
  std::vector<LotEntry> entries;
  for (Cursor& movement : s.cursor(linlote).scan(movements_of(s, owner))) {
    if (article_of(movement, linlote) != article) continue;
    // Only a failed lookup ends the reading; a movement whose lot is not found still gives an
    // entry.
    if (find_lot_of(s, movement) == Lookup::failed) return std::nullopt;
    entries.push_back({movement[linlote.serie], movement[linlote.numero],
                       s.cursor(lotes)[lotes.caducidad], movement[linlote.canti_l]});
  }
  return entries;
}

bool give_back_lots(Session& s, const LotOwner& owner) {
  if (!fetch(s, linlote, movements_of(s, owner))) return false;
  for (Cursor& movement : s.cursor(linlote).scan(movements_of(s, owner))) {
    if (!answered(s, find_lot_of(s, movement))) return false;
    Cursor& lot = s.cursor(lotes);
    const Assignments without = with_quantity(lot, -movement[linlote.canti_l]);
    // Where the lot no longer exists there is nothing to subtract from, and the movement is
    // deleted all the same.
    if (!lot.at_end() && !update_row(s, lot, without, kLotNotSaved)) return false;
    if (!erase_row(s, movement, kLotNotSaved)) return false;
  }
  return true;
}

bool guardar(Session& s, const TracedLine& line, const std::vector<LotEntry>& entries) {
  // Takes the entry by value, because `number_lot` may write a number into it that the lot and the
  // movement must both carry.
  const auto put_in = [&](LotEntry entry) {
    return number_lot(s, line.article, entry) && add_to_lot(s, line.article, entry) &&
           add_movement(s, line, entry);
  };
  return perform(s, {.write = [&] {
                   // Giving back has to come first: it finds movements by their line, so
                   // afterwards it would take the new ones away too.
                   return give_back_lots(s, line.owner) && std::ranges::all_of(entries, put_in);
                 }});
}

}  // namespace compras::albpro
