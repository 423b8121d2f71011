/*
 * Books one imported invoice at a time: party first, then lines, then header, then risk and
 * instalments. The lines go first because they build up the bracket sums that the header's totals
 * come from. Messages collect in the session's m_error along the way, and write moves them to the
 * findings under the invoice's number. After the last invoice, finish must be called, or the
 * pending article prices stay unwritten.
 */
#include "intake/invoice_writer.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "platform/values/text.h"
#include "posting/money.h"

namespace compras {
namespace {

/// In a header's `albaran`: the goods have moved already, so the invoice posts no stock.
constexpr Int kDeliveredBefore = 9'999'999'999;

}  // namespace

InvoiceWriter::InvoiceWriter(Session& s, const IntakeKind& kind)
    : s_(s), kind_(kind), vat_(read_vat_table(s)), articles_(s, kind), debts_(s) {}

void InvoiceWriter::write(const ImportedInvoice& invoice, Int numero) {
  InvoicedParty party = kind_.find_party(s_, invoice);
  InvoiceSums sums{.en_euro = invoice.euros};
  Int linea = 0;
  for (const ImportedLine& line : invoice.lines) metelin(line, numero, ++linea, sums);

  // A date that forbids totalling does not stop the invoice. Its lines and header are still
  // written, but sums.rates stays empty, risk and instalments are skipped, and the reason becomes
  // a finding that quotes the invoice's original number.
  const std::string_view refusal = vat_.refusal(invoice.fec_fact);
  if (refusal.empty()) sums.rates = vat_.rates(party.taxes, invoice.fec_fact, s_.sys_serie);
  Cursor& header = metecab(invoice, numero, std::move(party), sums);
  if (refusal.empty()) {
    post(header);
  } else {
    mete_err(s_, fmt::format("{} ({})", replace_all(refusal, "\r", " "), trim(invoice.num_fact)));
  }

  if (s_.m_error.empty()) return;
  for (const std::string_view text : lines_of(s_.m_error)) findings_.add(numero, text);
  // Emptied so that the next invoice does not report these messages again under its own number.
  s_.m_error.clear();
}

std::string InvoiceWriter::finish() {
  articles_.flush();
  return findings_.summary();
}

void InvoiceWriter::metelin(const ImportedLine& line, Int numero, Int linea, InvoiceSums& sums) {
  const schema::DocumentLine& t = kind_.lines;
  // Rounded before it is added, so that the bracket's sum equals the sum of the stored total_l
  // values. At two decimals, 3 units at 0.333 give 0.999, stored and added as 1.00.
  const Decimal total = (line.cantidad * line.net_price()).round(money_decimals(sums.en_euro));
  sums.suma[articles_.take_in(line, sums.en_euro)] += total;

  Assignments values{t.empresa = s_.empresa_actual,
                     t.serie = s_.sys_serie,
                     t.numero = numero,
                     t.linea = linea,
                     t.raiz = line.cod_articu,
                     t.descripcio = line.articulo,
                     t.cantidad = line.cantidad,
                     t.almacen = "1",
                     t.precio_sin = line.precio,
                     t.dto = line.dto,
                     t.largo = 1,
                     t.ancho = 1,
                     t.alto = 1,
                     t.total_l = total,
                     t.en_euro = sums.en_euro};
  kind_.assign_line(values, line, total);
  s_.db.insert(t, values);
}

Cursor& InvoiceWriter::metecab(const ImportedInvoice& invoice, Int numero, InvoicedParty party,
                               const InvoiceSums& sums) {
  const schema::DocumentHeader& t = kind_.headers;
  // Moves out the header member alone; party.codigo is still intact when it is read below.
  Assignments values = std::move(party.header);
  values.insert(values.end(),
                {t.empresa = s_.empresa_actual, t.serie = s_.sys_serie, t.numero = numero,
                 t.party = party.codigo, t.fecha = invoice.fec_fact, t.en_euro = invoice.euros,
                 kind_.header_albaran = kDeliveredBefore, t.refer = invoice.num_fact,
                 t.titulo1 = invoice.cod_cte_ed});
  kind_.assign_totals(values, sums, s_.sys_cascada);
  Cursor& header = s_.cursor(t);
  header.insert(values);
  return header;
}

void InvoiceWriter::post(Cursor& header) {
  const schema::DocumentHeader& t = kind_.headers;
  // Reads from the row that metecab has just inserted, so the cursor must not move between the two
  // calls.
  kind_.add_risk(s_, Bucket::invoices, header[t.party], header[t.total], header[t.en_euro]);
  // A refusal names itself among the findings.
  static_cast<void>(debts_.rebuild(header));
}

}  // namespace compras
