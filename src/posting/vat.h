#pragma once

#include <optional>
#include <string_view>

#include "context/session.h"
#include "posting/brackets.h"

namespace compras {

/// The percentages of VAT and of equivalence surcharge.
struct TaxRates {
  Brackets iva;
  Brackets rec;
};

/// Who is taxed: the party's VAT regime, 1 to 4, and whether the equivalence surcharge applies.
struct TaxStatus {
  Int tipoiva = 0;
  bool recargo = false;
};

/// The row of `sistemad`. Whoever totals many documents reads it once.
struct VatTable {
  bool installed = false;           ///< False when `sistemad` has no row.
  Date fecha_iva1;                  ///< The current rates apply from this day.
  Date fecha_iva2;                  ///< Earlier documents are not totalled.
  std::array<TaxRates, 4> current;  ///< By regime.
  std::array<TaxRates, 4> previous;

  /// Why a document of that date gets no totals; empty when it does.
  std::string_view refusal(Date fecha) const;

  /// All 0 for a regime that is not 1 to 4.
  TaxRates rates(TaxStatus party, Date fecha) const;

  /// The same for a document: a series that begins with "*" carries no taxes.
  TaxRates rates(TaxStatus party, Date fecha, std::string_view serie) const;
};

VatTable read_vat_table(Session& s);

}  // namespace compras
