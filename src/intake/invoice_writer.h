#pragma once

#include "intake/findings.h"
#include "intake/imported_articles.h"
#include "posting/debt.h"

namespace compras {

/// Books imported invoices, within its caller's transaction. Each is totalled from the rows at
/// hand, so that its header is written once and no line is read back.
class InvoiceWriter {
 public:
  InvoiceWriter(Session& s, const IntakeKind& kind);

  void write(const ImportedInvoice& invoice, Int numero);

  /// Writes what is still pending, and answers what the user should know about the invoices.
  std::string finish();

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
  ImportedArticles articles_;
  DebtBuilder debts_;
  Findings findings_;
};

}  // namespace compras
