#pragma once

// What an import adds to a supplier's total. Duties and VAT are rounded to whole units, in euros as
// in pesetas.

#include "context/session.h"
#include "posting/totals.h"

namespace compras {

inline constexpr std::size_t kExpenses = 10;

/// The values of `tarancel`: how the customs duty is given.
inline constexpr Int kDutyAsRate = 1;
inline constexpr Int kDutyAsTotal = 2;
inline constexpr Int kDutyByBracket = 3;

/// The import data of a supplier document.
struct ImportCosts {
  std::string agente;  ///< The customs agent.
  Decimal c_aduana;    ///< The exchange rate at customs.
  std::array<Decimal, kExpenses> gasto;

  // `tarancel` says which of the three is given; the other two are computed.
  Int tarancel = kDutyAsRate;
  Decimal arancel;     ///< Per cent.
  Decimal arancelt;    ///< The total duty.
  Brackets aranceles;  ///< `arancel1` to `arancel4`.

  // Computed
  Brackets estad;  ///< Statistical value.
  Decimal estadt;
  Brackets iva_a;  ///< VAT paid at customs.
  Brackets iva_n;  ///< VAT on expenses outside customs.
  Decimal totalg;  ///< The supplier's total with all of it.
};

/// How a company treats one of its ten import expenses.
struct ExpenseRule {
  Int t_a = 0;       ///< The bracket, 1 to 4, in which it bears VAT at customs.
  Int t_na = 0;      ///< The bracket in which it bears VAT outside customs.
  bool ve = false;   ///< It is part of the statistical value.
  bool rep = false;  ///< It is spread over the cost of the lines.
};

/// How a company treats the charges of a document.
struct ChargeRules {
  std::array<ExpenseRule, kExpenses> expenses;
  bool por = false;         ///< Freight is spread over the cost of the lines.
  bool reparancel = false;  ///< So is the duty.
};

/// Those of the current company; none when it is not on file.
ChargeRules read_charge_rules(Session& s);

/// The arithmetic of `calimp`. `vat` holds the rates of the supplier's import regime.
void compute_import_costs(ImportCosts& costs, const SupplierAmounts& amounts,
                          const ChargeRules& rules, const Brackets& vat);

/// The expenses of each bracket. One that names two brackets counts in both.
Brackets expenses_by_bracket(const ImportCosts& costs, const ChargeRules& rules);

}  // namespace compras
