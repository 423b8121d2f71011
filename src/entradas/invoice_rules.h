#pragma once

#include "document/document_rules.h"

namespace compras::entradas {

/// The places of an invoice line's quantity and of its total.
inline constexpr const char* kQuantityPicture = "9999999999.9999";
inline constexpr const char* kLineTotalPicture = "99999999999.9999";

/// A supplier invoice stands in the risk bucket "F". Its re-post serves its purchase order and
/// rebuilds its debt. Deleting it frees the delivery notes that it had taken.
const DocumentRules& invoice_rules();

/// The invoice's rows of `pagos`.
Condition payments_of(const Session& s, const DocumentKey& invoice);

/// Makes the invoice's local due-date lines and payments the server's; false when it cannot.
[[nodiscard]] bool fetch_debt(Session& s, const DocumentKey& invoice);

}  // namespace compras::entradas
