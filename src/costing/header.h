#pragma once

#include <string>

#include "costing/import_costs.h"

namespace compras {

namespace schema {
struct ReceiptHeader;
}

enum class DocumentKind { invoice, delivery_note };

/// `entrada` or `albpro`.
const schema::ReceiptHeader& header_table(DocumentKind kind);

/// The header of a supplier invoice or delivery note, as its screen holds it. The members are named
/// as their columns. The series and `en_euro` of a new one are for its screen to set.
struct Header : SupplierAmounts, ImportCosts {
  DocumentKind kind = DocumentKind::invoice;

  std::string serie;
  Int numero = 0;
  std::string supplier;  ///< The column `cliente` of an invoice, `proveedo` of a note.
  std::string refer;
  Date fecha = Date::today();
  std::string divisa;
  std::string titulo1;
  std::string claveret;
  std::string pago;
  std::string centro;
  std::string cc;

  std::string cuenta_c;  ///< Invoices only.
  Date fecha_ef;         ///< Invoices only.
  std::string w0cargad;  ///< Notes only.

  // Other programs and the postings keep these: they are read, and never written back.
  Int pedido = 0;
  Int albaran = 0;       ///< Invoices only; not 0 when the goods came in with a note.
  Decimal pagado;        ///< Invoices only.
  std::string enlazada;  ///< Invoices only.
  Int factura = 0;       ///< Notes only; not 0 once invoiced.
  std::string seriefac;  ///< Notes only.

  bool is_invoice() const { return kind == DocumentKind::invoice; }
  DocumentKey key() const { return {serie, numero}; }
};

/// The header on which a cursor of `entrada` or `albpro` stands.
Header read_header(const Cursor& row);

/// What a screen edits and computes, with the series and number but without the company.
Assignments edited_columns(const Header& header);

}  // namespace compras
