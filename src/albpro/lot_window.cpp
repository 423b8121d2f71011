/*
 * Asks for the lots or serial numbers behind a document line and hands them over to be saved.
 * `pon_lot` looks up the article, reads what the line already has, and chooses between one entry
 * for the whole quantity and one for each unit. Both ways go through `ask_entry`, which shows the
 * window and refuses an entry that the caller calls taken. The answers form one list, which
 * `guardar` puts in place of the line's former one.
 */
#include "albpro/lot_window.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "platform/ui/window.h"
#include "schema/stock.h"
#include "session/lookups.h"

namespace compras::albpro {
namespace {

using schema::articulo;
using schema::lotes;
using Entries = std::vector<LotEntry>;

// Series and number alone identify a lot here, so the same number with another expiry date is
// still a repeat.
bool among(const Entries& entries, const LotEntry& lot) {
  return std::ranges::any_of(entries, [&](const LotEntry& other) {
    return other.serie == lot.serie && other.numero == lot.numero;
  });
}

/// The window for one entry. Leaving the expiry date forwards accepts it. `is_taken` judges a code
/// and number, whose row is current in `lotes`.
bool ask_entry(Session& s, const ArticleKey& article, LotEntry& entry, const std::string& note,
               const std::function<bool()>& is_taken) {
  ui::Window window(*s.desktop);
  bool accepted = false;
  const auto check = [&] {
    // Has to come before `is_taken`, which reads the row of `lotes` that this lookup leaves
    // current. A failed lookup refuses the entry too, but without the message about an existing
    // number.
    const Lookup lot = ok_lot(s, entry.serie, entry.numero, article);
    if (lot != Lookup::failed && !is_taken()) return true;
    if (lot != Lookup::failed) f_error(s, "NUMERO DE SERIE YA EXISTENTE");
    window.focus("numserie");
    return false;
  };
  const auto show_expiry = [&] {
    // A known lot brings its stored expiry date; for a new one the date in the field stays.
    if (check() && !s.cursor(lotes).at_end()) entry.caducidad = s.cursor(lotes)[lotes.caducidad];
  };
  const auto accept = [&] {
    // Checks again, because the series field has no check of its own and may have changed since
    // the number was judged.
    accepted = check();
    if (accepted) window.close();
  };
  window.run({
      .title = "NUMEROS DE SERIE",
      .body = ui::Column{ui::Label{note, ui::Label::Style::note},
                         ui::captioned(
                             "Nº de Serie/ Lote",
                             ui::Row{ui::Field{"numserie", entry.serie, "@!T XXXXXXXXXXXXXXXXXXXX"},
                                     ui::Field{.name = "numnum",
                                               .value = entry.numero,
                                               .picture = "9999999999",
                                               .valid = show_expiry}}),
                         ui::Row{"Caducidad",
                                 ui::Field{"caducidad", entry.caducidad, "@DE",
                                           "Pulse Intro para guardar"},
                                 ui::Trigger{"guardar", accept}}},
  });
  return accepted;
}

Entries ask_lot(Session& s, const TracedLine& line, const Entries& own) {
  // Offers the first lot that the line had; further ones are not carried over, as a single entry
  // takes the whole quantity.
  LotEntry entry = own.empty() ? LotEntry{} : own.front();
  entry.cantidad = line.cantidad;
  const std::string note = fmt::format("Lote de {}", line.article.raiz);
  if (!ask_entry(s, line.article, entry, note, [] { return false; })) return {};
  return {entry};
}

// A number that the line already has may be typed again, and so may one whose line was deleted.
Entries ask_serial_numbers(Session& s, const TracedLine& line, const Entries& own) {
  const bool numbered_for_us = leecfg(s, "DVCLIENTE") == "QUERNAL";
  Entries entered;
  // A quantity of 2.5 asks three times, after 0, 1 and 2 entries; zero or less asks nothing.
  while (line.cantidad > entered.size()) {
    LotEntry entry = entered.size() < own.size() ? own[entered.size()] : LotEntry{};
    entry.cantidad = 1;
    const std::string note = fmt::format("Unidad {} de {} de {}", entered.size() + 1,
                                         line.cantidad.to_string(), line.article.raiz);
    const auto is_taken = [&] {
      // Number 0 asks for the article's next number, which `guardar` gives, so several units may
      // leave it so.
      if (numbered_for_us && entry.numero == 0) return false;
      const bool received = s.cursor(lotes)[lotes.cantidad] != 0;
      return among(entered, entry) || (received && !among(own, entry));
    };
    if (!ask_entry(s, line.article, entry, note, is_taken)) break;
    entered.push_back(entry);
  }
  // Whoever leaves half way keeps the numbers that they did not come to.
  for (std::size_t k = entered.size(); k > 0 && k < own.size() && line.cantidad > k; ++k) {
    // With own numbers 1, 2 and 3, a quantity of 3 and only 3 typed, this adds 2 and skips 3 as a
    // repeat.
    if (!among(entered, own[k])) entered.push_back(own[k]);
  }
  return entered;
}

}  // namespace

void pon_lot(Session& s, const TracedLine& line) {
  if (ok_art(s, line.article) != Lookup::found) return;
  const bool by_lot = s.cursor(articulo)[articulo.tipo_prod] == kTrackedByLot;
  const auto own = ok_lot_x(s, line.owner, line.article);
  if (!own) return f_error(s, "Error servidor SQL. TRAYENDO LINEAS DE LOTES");
  const Entries entries = by_lot ? ask_lot(s, line, *own) : ask_serial_numbers(s, line, *own);
  // An empty list must not get through: `guardar` would delete the line's movements and put none
  // in their place.
  if (!entries.empty() && guardar(s, line, entries)) show_findings(s, Wait::no);
}

}  // namespace compras::albpro
