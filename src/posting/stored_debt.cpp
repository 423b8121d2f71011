/*
 * Loads the due-date lines and payments stored for one invoice, removes them together with their
 * effects on risk and on `pagado`, and stores new ones. `refusal` and `remove` work from the lists
 * that the constructor read, so rows that `add` inserts later are not among them. Ask `refusal`
 * before `remove`, which does not check it itself. Risk changes gather in `risk_` while rows are
 * handled and are posted at the end of `remove` and of `add`. What differs between suppliers and
 * clients is held in `Side`.
 */
#include "posting/stored_debt.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/key_conditions.h"
#include "context/messages.h"
#include "posting/money.h"
#include "posting/risk.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"

namespace compras {

struct StoredDebt::Side {
  const schema::DocumentHeader& invoices;
  const DecimalColumn& pagado;
  const schema::DueDateLine& lines;
  const schema::Payment& payments;

  decltype(i1rp_mov)& move_risk;

  std::string_view has_bills;
  std::string_view has_payments;
  std::string_view created;
  std::string_view modified;
  bool shows_changed_cents;  ///< In the message of a payment whose amount was changed.
};

namespace {

using Side = StoredDebt::Side;

constexpr std::string_view kAlias = "debt";

// Chosen by the address of the table object: only `schema::factura` itself gives the clients, and
// any other table gives the suppliers. Both sides are static because `StoredDebt` keeps a
// reference to the answer.
const Side& side_of(const Table& invoices) {
  static const Side suppliers{
      .invoices = schema::entrada,
      .pagado = schema::entrada.pagado,
      .lines = schema::lindeu2,
      .payments = schema::pagos,
      .move_risk = i1rp_mov,
      .has_bills = "HAY EFECTOS ENVIADOS O DEVUELTOS\rNO SE HA RECALCULADO LA DEUDA",
      .has_payments = "HAY PAGOS DE ESTA FACTURA\rNO SE HA RECALCULADO LA DEUDA",
      .created = "Creado pago nº ",
      .modified = "Pago nº ",
      .shows_changed_cents = false,
  };
  static const Side clients{
      .invoices = schema::factura,
      .pagado = schema::factura.pagado,
      .lines = schema::lindeud,
      .payments = schema::cobros,
      .move_risk = i1rc_mov,
      .has_bills = "HAY EFECTOS RECIBIDOS O DEVUELTOS\rNO SE HA RECALCULADO LA DEUDA",
      .has_payments = "HAY COBROS DE ESTA FACTURA\rNO SE HA RECALCULADO LA DEUDA",
      .created = "Creado cobro nº ",
      .modified = "Cobro nº ",
      .shows_changed_cents = true,
  };
  return &invoices == &schema::factura ? clients : suppliers;
}

/// Where the risk of an instalment stands until it is paid.
Bucket bucket_of(bool is_bill) { return is_bill ? Bucket::bills : Bucket::invoices; }

std::string payment_message(const Side& side, Int numero, const Instalment& paid) {
  // A changed client payment of 1234.5 shows as 1234.50 in 13 places; in the other cases the
  // amount has no decimals and 10 places. Only a merged payment is announced as modified.
  const bool cents = side.shows_changed_cents && paid.change != Instalment::Change::none;
  const std::string amount =
      fmt::format("{:>{}}", paid.importe.to_fixed(cents ? 2 : 0), cents ? 13 : 10);
  if (paid.change == Instalment::Change::merged) {
    return fmt::format("{}{:>10} Modificado a importe {}", side.modified, numero, amount);
  }
  return fmt::format("{}{:>10} por importe de {}", side.created, numero, amount);
}

}  // namespace

StoredDebt::StoredDebt(Session& s, const Table& invoices, DocumentKey invoice)
    : s_(s), side_(side_of(invoices)), invoice_(std::move(invoice)) {
  // The lines come first, since `read_payments` looks in `lines_` to learn whether a payment
  // settled a bill.
  read_lines();
  read_payments();
}

void StoredDebt::read_lines() {
  const schema::DueDateLine& lines = side_.lines;
  for (const Cursor& row : s_.cursor(lines, kAlias).scan(of_document(s_, lines, invoice_))) {
    const bool is_bill = row[lines.recibido] == "S";
    // `add_line` stores its bills with "S" in `automatico` and its other lines with "N". So a
    // missing "S" means entry by hand only on a bill or on a returned line, and a plain instalment
    // does not block removal.
    lines_.push_back({
        .dias = row[lines.dias],
        .amount = row[lines.importe],
        .en_euro = row[lines.en_euro],
        .party = row[lines.cli_auto],
        .is_bill = is_bill,
        .by_hand = row[lines.automatico] != "S" && (is_bill || row[lines.devuelto] == "S"),
    });
  }
}

void StoredDebt::read_payments() {
  const schema::Payment& payments = side_.payments;
  for (const Cursor& row : s_.cursor(payments, kAlias).scan(of_payments())) {
    // `add_payment` gives a payment the `dias` of its instalment, which is the link back to the
    // line. A payment that matches no line counts under `Bucket::invoices`.
    const auto line = std::ranges::find(lines_, row[payments.dias], &Entry::dias);
    payments_.push_back({
        .amount = row[payments.importe_c],
        .en_euro = row[payments.en_euro],
        .party = row[payments.cliente],
        .is_bill = line != lines_.end() && line->is_bill,
        .by_hand = row[payments.automatico] != "S",
    });
  }
}

// Shared by the scan and by the erase in `remove`, so that rows are deleted by the same condition
// by which they were read.
Condition StoredDebt::of_payments() const {
  const schema::Payment& payments = side_.payments;
  return payments.empresa == s_.empresa_actual && payments.serie == invoice_.serie &&
         payments.factura == invoice_.numero;
}

Cursor& StoredDebt::header() const {
  Cursor& row = s_.cursor(side_.invoices, kAlias);
  row.find(of_document(s_, side_.invoices, invoice_));
  return row;
}

std::string_view StoredDebt::refusal() const {
  if (std::ranges::any_of(lines_, &Entry::by_hand)) return side_.has_bills;
  if (std::ranges::any_of(payments_, &Entry::by_hand)) return side_.has_payments;
  return {};
}

void StoredDebt::remove() {
  if (!payments_.empty()) {
    Cursor& invoice = header();
    Decimal pagado = invoice[side_.pagado];
    // Exchanging the list for an empty one makes a second `remove` on the same object find nothing
    // to give back.
    for (const Entry& payment : std::exchange(payments_, {})) {
      // Reverses `add`. A paid bill of 100 had moved invoices -100 and bills +100, then bills
      // -100. Here the payment gives bills +100, and its line below gives bills -100 and invoices
      // +100, so only invoices ends 100 higher.
      risk_of(payment.party, payment.en_euro)[bucket_of(payment.is_bill)] += payment.amount;
      // A payment may be in another currency than the invoice, and `pagado` is kept in the
      // invoice's.
      pagado -= convert_money(s_, payment.amount, payment.en_euro, invoice[side_.invoices.en_euro]);
    }
    if (!invoice.at_end()) invoice.update({side_.pagado = pagado});
    s_.db.erase(side_.payments, of_payments());
  }
  if (!lines_.empty()) {
    for (const Entry& line : std::exchange(lines_, {})) {
      if (!line.is_bill) continue;
      RiskChanges& risk = risk_of(line.party, line.en_euro);
      risk[Bucket::bills] -= line.amount;
      risk[Bucket::invoices] += line.amount;
    }
    s_.db.erase(side_.lines, of_document(s_, side_.lines, invoice_));
  }
  post_risk();
}

RiskChanges& StoredDebt::risk_of(const std::string& party, bool en_euro) {
  return risk_[{party, en_euro}];
}

void StoredDebt::post_risk() {
  // `risk_` is emptied as it is posted, or an `add` after a `remove` would post the same changes
  // again.
  for (const auto& [party, changes] : std::exchange(risk_, {})) {
    side_.move_risk(s_, party.first, changes, party.second);
  }
}

void StoredDebt::add(std::span<const Instalment> instalments, const Terms& terms) {
  Decimal paid;
  std::vector<std::string> messages;  // They follow the warnings about risk.
  for (const Instalment& instalment : instalments) {
    add_line(instalment, terms);
    if (!instalment.rule.cobrado) continue;
    messages.push_back(payment_message(side_, add_payment(instalment, terms), instalment));
    paid += instalment.importe;
  }
  // The amounts go into `pagado` unconverted, so instalments have to be in the invoice's currency.
  // When nothing was paid the header is not touched.
  if (!paid.is_zero()) {
    Cursor& invoice = header();
    invoice.update({side_.pagado = invoice[side_.pagado] + paid});
  }
  post_risk();
  for (const std::string& message : messages) mete_err(s_, message);
}

void StoredDebt::add_line(const Instalment& instalment, const Terms& terms) {
  const schema::DueDateLine& lines = side_.lines;
  const InstalmentRule& rule = instalment.rule;
  const Assignments values{
      lines.empresa = s_.empresa_actual,  lines.serie = invoice_.serie,
      lines.numero = invoice_.numero,     lines.porcentaje = rule.porcentaje,
      lines.dias = instalment.dias,       lines.fechamaxr = terms.base + rule.diasmax,
      lines.importe = instalment.importe, lines.descripcio = rule.descrip,
      lines.recibido = rule.recibido,     lines.automatico = rule.is_bill() ? "S" : "N",
      lines.cli_auto = terms.party,       lines.fecharec = rule.is_bill() ? terms.base : Date(),
      lines.en_euro = terms.en_euro,      lines.pagado_l = rule.cobrado ? instalment.importe : 0,
  };
  s_.db.insert(lines, values);
  if (!rule.is_bill()) return;
  RiskChanges& risk = risk_of(terms.party, terms.en_euro);
  risk[Bucket::invoices] -= instalment.importe;
  risk[Bucket::bills] += instalment.importe;
}

Int StoredDebt::add_payment(const Instalment& instalment, const Terms& terms) {
  const schema::Payment& payments = side_.payments;
  // Numbers run per company, across all series: after 41 comes 42. Each payment must be inserted
  // before the next number is asked for, or two payments of one invoice would share it.
  const Int numero = s_.db.max(payments.numero, payments.empresa == s_.empresa_actual) + 1;
  const Assignments values{
      payments.empresa = s_.empresa_actual,
      payments.numero = numero,
      payments.serie = invoice_.serie,
      payments.factura = invoice_.numero,
      payments.dias = instalment.dias,
      payments.fecha = instalment.dias,
      payments.importe_c = instalment.importe,
      payments.cliente = terms.party,
      payments.cuenta = instalment.rule.cuentacob,
      payments.automatico = "S",
      payments.en_euro = terms.en_euro,
  };
  s_.db.insert(payments, values);
  // Taken from the bucket in which `add_line` has just left the amount.
  risk_of(terms.party, terms.en_euro)[bucket_of(instalment.rule.is_bill())] -= instalment.importe;
  return numero;
}

}  // namespace compras
