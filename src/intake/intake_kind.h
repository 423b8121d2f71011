#pragma once

// The two intakes are one run and one screen. This is all in which they differ.

#include "context/session.h"
#include "intake/import_table.h"
#include "posting/risk.h"
#include "posting/vat.h"
#include "schema/documents.h"

namespace compras {

/// The client or supplier in whose name an invoice is made out.
struct InvoicedParty {
  std::string codigo;
  TaxStatus taxes;
  Assignments header;  ///< The header's columns that only this kind of party has, and `pago`.
};

/// What an invoice's totals are worked out from.
struct InvoiceSums {
  bool en_euro = false;
  Brackets suma;
  std::optional<TaxRates> rates;  ///< None when its date forbids totalling it.
};

struct IntakeKind {
  std::string_view program;
  std::string_view rights_code;
  std::string_view menu_caption;
  std::string_view title;
  std::string_view default_table;
  ImportColumns columns;
  const schema::DocumentHeader& headers;
  const IntColumn& header_albaran;
  const schema::DocumentLine& lines;
  const DecimalColumn& price_column;  ///< Of `articulo`.

  /// Creates the party when it is missing. Warnings join `m_error`.
  InvoicedParty (*find_party)(Session& s, const ImportedInvoice& invoice);

  /// The price that a line leaves on its article, when the article was on file before it.
  Decimal (*article_price)(const Session& s, const ImportedLine& line, bool line_in_euros,
                           bool cost_in_euros);

  /// Appends a line's net price and the columns that only its kind has.
  void (*assign_line)(Assignments& to, const ImportedLine& line, const Decimal& total);

  /// Appends a header's sums and totals.
  void (*assign_totals)(Assignments& to, const InvoiceSums& sums, bool cascada);

  void (*add_risk)(Session& s, Bucket bucket, std::string_view party, const Decimal& amount,
                   bool en_euro);
};

/// `reclib1`: client invoices.
const IntakeKind& client_intake();

/// `reclib2`: supplier invoices.
const IntakeKind& supplier_intake();

}  // namespace compras
