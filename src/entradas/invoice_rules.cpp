/*
 * Gives the shared document code what is particular to supplier invoices: risk, purchase order,
 * debt and deletion. `imputa` and `desimputa` mirror each other, as `goods_put_in` and
 * `goods_taken_out` do, so that a document can be taken out and put back. The rules hold no state,
 * which lets one constant instance serve all callers.
 */
#include "entradas/invoice_rules.h"

#include <tuple>

#include "context/messages.h"
#include "document/purchase_order.h"
#include "document/stored_document.h"
#include "mirror/cache.h"
#include "posting/debt.h"
#include "posting/risk.h"
#include "schema/payments.h"
#include "session/user_action.h"

namespace compras::entradas {
namespace {

using schema::albpro;
using schema::entrada;
using schema::lineacom;

class InvoiceRules final : public DocumentRules {
 public:
  InvoiceRules()
      : DocumentRules({.kind = DocumentKind::invoice,
                       .revaluing = "Recalculando",
                       .header_not_deleted = "Error borando en el servidor la cabecera",
                       .line_not_deleted = "Error borando en el servidor la linea"}) {}

  void imputa(Session& s, const Header& invoice) const override {
    i1rp(s, Bucket::invoices, invoice.supplier, invoice.total, invoice.en_euro);
  }

  void desimputa(Session& s, const Header& invoice) const override {
    d1rp(s, Bucket::invoices, invoice.supplier, invoice.total, invoice.en_euro);
  }

  // The statistics are kept by supplier and month, and at the cost that the header implies.
  bool reposts_at_once(const Header& before, const Header& after) const override {
    const auto terms = [](const Header& h) {
      return std::tie(h.supplier, h.fecha, h.dto_c, h.dto_p, h.dto_rec, h.cambio, h.en_euro,
                      h.albaran);
    };
    // A change in one term is enough. The whole date counts, so going from 3 to 5 March re-posts
    // at once even within the month.
    return terms(before) != terms(after);
  }

  // Takes back what was posted, not what the line says now: a line posted with 10 and edited to 12
  // gives back 10 here, and `goods_put_in` serves 12.
  void goods_taken_out(Session& s, const Header& invoice, const Line& line) const override {
    serve_order(s, invoice, line.lineaped,
                {line.posted.article(), line.posted.ua, -line.posted.uc});
  }

  void goods_put_in(Session& s, const Header& invoice, const Line& line) const override {
    const Cursor* ordered =
        serve_order(s, invoice, line.lineaped, {line.article(), line.almacen, line.cantidad});
    // The goods are already served at this point. With 10 ordered and 8 served, a line of 3 leaves
    // 11 and gives the message.
    if (ordered != nullptr && (*ordered)[lineacom.servido] > (*ordered)[lineacom.cantidad]) {
      mete_err(s, "Supera la cantidad pedida");
    }
  }

  void reposted(Session& s, const Header& before, Cursor& invoice) const override {
    // `pagado` is still in the old currency. Only an invoice without manual payments is converted.
    if (before.en_euro != invoice[entrada.en_euro]) {
      remove_debt(s, entrada, before.key());
      // Has to come before `haz_deu2`, which would otherwise find an amount paid in the other
      // currency.
      invoice.update({entrada.pagado = 0});
    }
    haz_deu2(s, invoice);
  }

  void deleted(Session& s, const Header& invoice) const override {
    remove_debt(s, entrada, invoice.key());
    const Condition taken = albpro.empresa == s.empresa_actual &&
                            albpro.factura == invoice.numero && albpro.seriefac == invoice.serie;
    for (Cursor& note : s.cursor(albpro, "released").scan(taken)) {
      note.update({albpro.factura = 0, albpro.seriefac = ""});
      // A freed note counts as risk on its own again, with its own total and currency.
      i1rp(s, Bucket::notes, note[albpro.proveedo], note[albpro.total], note[albpro.en_euro]);
    }
  }

  bool ok_borrar(Session& s, const Header& invoice) const override {
    // Refreshed first, so that the refusal is judged on the server's due dates and payments.
    if (!fetch_debt(s, invoice.key())) return answered(s, Lookup::failed);
    const std::string_view refusal = rebuild_refusal(s, entrada, invoice.key());
    // Only the part before the first carriage return is shown. Without one, `find` gives npos and
    // the whole text stays.
    if (!refusal.empty()) f_error(s, refusal.substr(0, refusal.find('\r')));
    return refusal.empty();
  }
};

}  // namespace

const DocumentRules& invoice_rules() {
  static const InvoiceRules rules;
  return rules;
}

Condition payments_of(const Session& s, const DocumentKey& invoice) {
  using schema::pagos;
  return pagos.empresa == s.empresa_actual && pagos.serie == invoice.serie &&
         pagos.factura == invoice.numero;
}

bool fetch_debt(Session& s, const DocumentKey& invoice) {
  return refresh_rows(s, schema::lindeu2, of_document(s, schema::lindeu2, invoice)) &&
         refresh_rows(s, schema::pagos, payments_of(s, invoice));
}

}  // namespace compras::entradas
