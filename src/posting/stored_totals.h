#pragma once

// The totals of stored documents. The routines write the local row in every storage mode and send
// nothing. Each answers whether it computed the totals; when it refuses it has said why, and after
// a failed lookup it has written nothing.

#include <optional>
#include <string_view>

#include "context/session.h"
#include "posting/totals.h"

namespace compras {

namespace schema {
struct SalesHeader;
struct SupplierHeader;
struct SupplierLine;
}  // namespace schema

/// Sums the lines of a sales document into its header and totals it, leaving the header current.
/// `kind` is "ofertas", "pedido", "albaran", "factura", "plantill" or "salidas", in any case.
bool resuma(Session& s, std::string_view kind, const DocumentKey& document);

/// The same for a supplier document: "albpro", "compra" or "entrada".
bool resumap(Session& s, std::string_view kind, const DocumentKey& document);

/// Totals the sales document on which the cursor stands, from the sums that it holds.
bool calculax(Session& s, Cursor& header);

/// The same for a supplier document.
bool calculay(Session& s, Cursor& header);

/// The sums by VAT bracket of a supplier document's stored lines. Nothing when the server failed to
/// give an article.
std::optional<Brackets> supplier_line_sums(Session& s, const schema::SupplierLine& lines,
                                           const DocumentKey& document);

/// Append the bracket sums and every computed amount, for a header that is about to be written.
void assign_totals(Assignments& to, const schema::SalesHeader& table, const SalesAmounts& amounts);
void assign_totals(Assignments& to, const schema::SupplierHeader& table,
                   const SupplierAmounts& amounts);

}  // namespace compras
