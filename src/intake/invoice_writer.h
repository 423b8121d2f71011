#pragma once

#include "intake/findings.h"
#include "intake/intake_kind.h"
#include "posting/debt.h"

namespace compras {

/// Books imported invoices, within its caller's transaction. Each is totalled from the rows at
/// hand, so that its header is written once and no line is read back.
class InvoiceWriter {
 public:
  InvoiceWriter(Session& s, const IntakeKind& kind);

  void write(const ImportedInvoice& invoice, Int numero);

  const Findings& findings() const { return findings_; }

 private:
  /// Writes a line, and adds it to the sum of its article's bracket.
  void metelin(const ImportedLine& line, Int numero, Int linea, InvoiceSums& sums);

  /// Writes a header, and leaves it current.
  Cursor& metecab(const ImportedInvoice& invoice, Int numero, InvoicedParty party,
                  const InvoiceSums& sums);

  void post(Cursor& header);

  Session& s_;
  const IntakeKind& kind_;
  VatTable vat_;
  DebtBuilder debts_;
  Findings findings_;
};

}  // namespace compras
