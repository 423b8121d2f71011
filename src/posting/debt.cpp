/*
 * Rebuilds an invoice's debt: it reads the terms, splits the total into instalments, takes out the
 * stored debt and adds the new one. `DebtBuilder::rebuild` leads the way, and the free functions
 * wrap it or `StoredDebt`. A client invoice is first held against the company's minimum, since
 * that may change the payment method on which the split rests. In the server modes the work ends
 * with a queued request, and the split does not run here.
 */
#include "posting/debt.h"

#include "context/key_conditions.h"
#include "context/messages.h"
#include "mirror/mirrors.h"
#include "mirror/recompute_queue.h"
#include "platform/ui/desktop.h"
#include "platform/values/text.h"
#include "posting/stored_debt.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::entrada;
using schema::factura;

// Goes by the identity of the schema object; a cursor on any other table is handled as a supplier
// invoice.
bool of_client(const Cursor& invoice) { return &invoice.table() == &factura; }

void show_status(Session& s, std::string_view text) {
  if (s.desktop != nullptr) s.desktop->set_status(text);
}

// The step's value is the index, so the texts must keep the order of `QueueStep`; `at` throws for
// a value of 5 or more.
std::string_view status_before(QueueStep step) {
  constexpr std::array kTexts{"Creando deuda. Punto 2", "Creando deuda. Punto 2.A",
                              "Creando deuda. Punto 2.B", "Creando deuda. Punto 2.C",
                              "Creando deuda. Punto 2.D"};
  return kTexts.at(static_cast<std::size_t>(step));
}

// The key is taken before the lookup, because the final `find` uses it to put the cursor back on
// the invoice.
bool read_again_from_server(Session& s, Cursor& invoice) {
  const DocumentKey key = document_of(invoice, factura);
  show_status(s, "Creando deuda. Punto 1.A");
  if (ok_fac(s, key, "La factura no está en el servidor") != Lookup::found) return false;
  show_status(s, "Creando deuda. Punto 1.B");
  return invoice.find(of_document(s, factura, key));
}

bool send_to_server(Session& s, const Cursor& invoice) {
  show_status(s, "Creando deuda. Punto 1.C");
  const bool sent = static_cast<bool>(sq_fac().update(s, invoice));
  show_status(s, "Creando deuda. Punto 1.D");
  if (!sent) mete_err(s, "Error cambiando en el servidor la forma de pago", Finding::server_error);
  return sent;
}

/// Gives a client invoice below the company's minimum its fallback payment method. False when the
/// server fails.
bool apply_minimum(Session& s, Cursor& invoice) {
  // A blank fallback method switches the minimum off, without a trip to the server.
  if (is_blank(s.sys_fpago)) return true;
  show_status(s, "Creando deuda. Punto 1");
  if (s.server_mode() && !read_again_from_server(s, invoice)) return false;
  // With a minimum of 50, a total of 50 keeps its method and one of 49.99 loses it.
  if (invoice[factura.total] >= s.sys_impminimo) return true;

  // `send_to_server` passes on this same cursor, so the new method has to be in its row first.
  invoice.update({factura.pago = s.sys_fpago});
  if (s.server_mode() && !send_to_server(s, invoice)) return false;
  mete_err(s, "La forma de pago se ha cambiado a " + pad_right(s.sys_fpago, factura.pago.width()));
  return true;
}

Rebuild queue(Session& s, const Cursor& invoice, const DocumentKey& key) {
  QueueOptions options;
  if (of_client(invoice)) {
    options.before = [&](QueueStep step) { show_status(s, status_before(step)); };
  }
  return queue_recompute(s, invoice.table(), key, options) ? Rebuild::queued : Rebuild::failed;
}

}  // namespace

Rebuild haz_deu2(Session& s, Cursor& invoice) { return DebtBuilder(s).rebuild(invoice); }

Rebuild haz_deu(Session& s, Cursor& invoice) { return DebtBuilder(s).rebuild(invoice); }

std::string_view rebuild_refusal(Session& s, const Table& invoices, const DocumentKey& invoice) {
  return StoredDebt(s, invoices, invoice).refusal();
}

void remove_debt(Session& s, const Table& invoices, const DocumentKey& invoice) {
  StoredDebt(s, invoices, invoice).remove();
}

Rebuild DebtBuilder::rebuild(Cursor& invoice) {
  if (of_client(invoice) && !apply_minimum(s_, invoice)) return Rebuild::failed;
  using Invoices = const schema::DocumentHeader&;
  Invoices table = of_client(invoice) ? Invoices(factura) : Invoices(entrada);
  const DocumentKey key = document_of(invoice, table);
  if (s_.server_mode()) return queue(s_, invoice, key);

  StoredDebt debt(s_, table, key);
  if (!debt.refusal().empty()) {
    f_error(s_, debt.refusal());
    return Rebuild::refused;
  }
  const StoredDebt::Terms terms{invoice[table.party], invoice[table.en_euro], base_date(invoice)};
  const std::function<Date(Date)> due_date = due_date_rule(invoice);
  // Days count from the base date, and the rule then adjusts the result: 10 March plus 30 days
  // gives a nominal 9 April.
  const std::vector<Instalment> instalments = split_into_instalments(
      invoice[table.total], terms.en_euro, rules_of(invoice[table.pago]),
      [&](const InstalmentRule& rule) { return due_date(terms.base + rule.dias); });
  // The old debt goes only now, when a refusal is ruled out and the new instalments are complete.
  debt.remove();
  debt.add(instalments, terms);
  return Rebuild::done;
}

// A supplier invoice goes by `fecha_ef` only when that is filled in and `MODULOES` is "SI";
// otherwise by `fecha`.
Date DebtBuilder::base_date(const Cursor& invoice) {
  if (of_client(invoice)) return invoice[factura.fecha];
  const Date supplied = invoice[entrada.fecha_ef];
  return !supplied.empty() && setting("MODULOES") == "SI" ? supplied : invoice[entrada.fecha];
}

// The function for a supplier holds `this`, so it must not outlive the builder. It passes no
// payment method, which keeps the special rules out.
std::function<Date(Date)> DebtBuilder::due_date_rule(const Cursor& invoice) {
  if (!of_client(invoice)) {
    return [this](Date nominal) { return aj_venc(nominal, {s_.sys_pago}); };
  }
  using schema::clientes;
  // Puts the session's `clientes` cursor on the invoice's client, from which the lines below read.
  ok_cli(s_, invoice[factura.cliente]);
  const Cursor& client = s_.cursor(clientes);
  const auto [vaca1, vaca2] = client[clientes.vaca];
  return std::bind(aj_venc, std::placeholders::_1,
                   PaymentCalendar{client[clientes.dia_pago], vaca1, vaca2}, invoice[factura.pago],
                   SpecialMethods{setting("CODP1"), setting("CODP2")});
}

// Rules are remembered by method alone, so a builder must stay with one company. A method without
// rows is remembered as an empty list and yields no instalments. The reference stays valid while
// the map grows.
const std::vector<InstalmentRule>& DebtBuilder::rules_of(const std::string& pago) {
  using schema::linpago;
  const auto [known, is_new] = rules_.try_emplace(pago);
  if (!is_new) return known->second;
  const Condition of_method = linpago.empresa == s_.empresa_actual && linpago.numero == pago;
  for (const Cursor& row : s_.cursor(linpago, "debt").scan(of_method)) {
    known->second.push_back({
        .porcentaje = row[linpago.porcentaje],
        .dias = row[linpago.dias],
        .diasmax = row[linpago.diasmax],
        .recibido = row[linpago.recibido],
        .cobrado = row[linpago.cobrado] == "S",
        .descrip = row[linpago.descrip],
        .cuentacob = row[linpago.cuentacob],
    });
  }
  return known->second;
}

// A key is read once per builder; a later change of the configuration is not seen.
const std::string& DebtBuilder::setting(const std::string& key) {
  const auto [known, is_new] = settings_.try_emplace(key);
  if (is_new) known->second = leecfg(s_, key);
  return known->second;
}

}  // namespace compras
