/*
 * Supplies what posting a delivery note does beyond storing it. The header moves the supplier's
 * amount in the notes bucket, and each line moves the received quantity of its purchase order.
 * Undoing goes through mirrored calls, with `receive` given the negative quantity, so it must see
 * the same values that were posted. The article's counter is the exception, as undoing leaves it
 * alone.
 */
#include "albpro/note_rules.h"

#include "albpro/lots.h"
#include "document/purchase_order.h"
#include "posting/risk.h"
#include "schema/articles.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "session/lookups.h"

namespace compras::albpro {
namespace {

using schema::articulo;
using schema::compra;
using schema::lineacom;
using schema::lineaped;

/// At XANTO, the customer order behind a purchase order learns what has arrived for it.
void serve_customer(Session& s, const Header& note, Int linpedcli, const Decimal& cantidad) {
  // Takes two steps: the note's order number leads to the purchase order, which names the customer
  // order holding line `linpedcli`. If any of them is not found, nothing is updated and no error
  // is raised here.
  if (ok_com(s, {note.serie, note.pedido}) != Lookup::found) return;
  const Cursor& order = s.cursor(compra);
  if (ok_lped(s, {order[compra.serpedcli], order[compra.numpedcli]}, linpedcli) != Lookup::found) {
    return;
  }
  Cursor& wanted = s.cursor(lineaped);
  wanted.update({lineaped.recibida = wanted[lineaped.recibida] + cantidad});
}

void receive(Session& s, const Header& note, const Line& line, const Decimal& cantidad) {
  const Cursor* ordered =
      serve_order(s, note, line.lineaped, {line.article(), line.almacen, cantidad});
  // Null means that no order line was served, and then the customer's order is left alone too.
  if (ordered != nullptr && leecfg(s, "DVCLIENTE") == "XANTO") {
    serve_customer(s, note, (*ordered)[lineacom.linpedcli], cantidad);
  }
}

/// The counter only grows: it is never given back.
void advance_counter(Session& s, const Line& line) {
  if (ok_art(s, line.article()) != Lookup::found) return;
  Cursor& article = s.cursor(articulo);
  // A line with `centrada` 100 and 20 units gives 120; an article already at 150 stays there.
  const Decimal next = line.centrada + line.cantidad;
  if (next > article[articulo.centrada]) article.update({articulo.centrada = next});
}

class NoteRules final : public DocumentRules {
 public:
  NoteRules()
      : DocumentRules({.kind = DocumentKind::delivery_note,
                       .revaluing = "Recalculando contravalores",
                       .header_not_deleted = "Error borrado en el servidor",
                       .line_not_deleted = "Error borrado en el servidor"}) {}

  void imputa(Session& s, const Header& note) const override {
    // `desimputa` makes the same test, so a note has to be undone with the `factura` it was posted
    // with, or the bucket keeps a remainder.
    if (note.factura == 0) i1rp(s, Bucket::notes, note.supplier, note.total, note.en_euro);
  }

  void desimputa(Session& s, const Header& note) const override {
    if (note.factura == 0) d1rp(s, Bucket::notes, note.supplier, note.total, note.en_euro);
  }

  void l_imputa(Session& s, const Header& note, const Line& line,
                const std::optional<Line>& before) const override {
    // Saving a line again does not advance the counter if its former state already had a
    // `centrada`.
    if (!before || before->centrada.is_zero()) advance_counter(s, line);
    receive(s, note, line, line.cantidad);
  }

  void l_desimputa(Session& s, const Header& note, const Line& line) const override {
    receive(s, note, line, -line.cantidad);
  }

  // What the lines last posted is in the note's currency.
  bool reposts_at_once(const Header& before, const Header& after) const override {
    return before.en_euro != after.en_euro;
  }

  // An invoiced note is billed as it stands: deleting the invoice gives it back first.
  bool ok_borrar(Session&, const Header& note) const override { return note.factura == 0; }

  bool release_line(Session& s, const Header& note, const Line& line) const override {
    // The movements are found by this type, note key and line number, so they must have been saved
    // under the same three.
    return give_back_lots(s, {kSupplierNote, note.key(), line.linea});
  }
};

}  // namespace

const DocumentRules& note_rules() {
  static const NoteRules rules;
  return rules;
}

}  // namespace compras::albpro
