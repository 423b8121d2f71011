/*
 * Works out what an import adds to a supplier's document, in an order that matters: the
 * statistical value feeds the duty, and both feed the VAT paid at customs. One summing helper
 * sorts the expenses into VAT brackets, and small predicates over the company's rules decide which
 * of them count for a given figure. Results are written back into the same `ImportCosts` that
 * holds the typed data.
 */
#include "costing/import_costs.h"

#include "schema/company.h"
#include "session/lookups.h"

namespace compras {
namespace {

/// For each bracket, the sum of the expenses that `counts(rule, bracket number)` picks.
Brackets expenses_where(const ImportCosts& costs, const ChargeRules& rules, const auto& counts) {
  Brackets sums;
  for (std::size_t k = 0; k < kBrackets; ++k) {
    for (std::size_t j = 0; j < kExpenses; ++j) {
      // Rules number the brackets from 1 and the arrays count from 0. A rule with bracket 0
      // matches nothing, so its expense is left out of these sums, though `totalg` still includes
      // it.
      if (counts(rules.expenses[j], static_cast<Int>(k + 1))) sums[k] += costs.gasto[j];
    }
  }
  return sums;
}

bool falls_in(const ExpenseRule& rule, Int bracket) {
  return rule.t_a == bracket || rule.t_na == bracket;
}

bool adds_to_statistical_value(const ExpenseRule& rule, Int bracket) {
  return rule.ve && falls_in(rule, bracket);
}

// One that is part of the statistical value is taxed with it.
bool taxed_at_customs(const ExpenseRule& rule, Int bracket) {
  return !rule.ve && rule.t_a == bracket;
}

bool taxed_outside_customs(const ExpenseRule& rule, Int bracket) { return rule.t_na == bracket; }

void compute_duty(ImportCosts& c, const Decimal& total) {
  if (c.tarancel < kDutyAsRate || c.tarancel > kDutyByBracket) return;
  for (std::size_t k = 0; k < kBrackets; ++k) {
    // A statistical value of 240 at 3 per cent gives 7.2, stored as 7.
    if (c.tarancel == kDutyAsRate) c.aranceles[k] = percent_of(c.estad[k], c.arancel).round(0);
    if (c.tarancel == kDutyAsTotal) {
      c.aranceles[k] = ratio_or_zero(c.arancelt * c.estad[k], total).round(0);
    }
  }
  // Outside the total mode, `arancelt` is the sum of the rounded bracket duties, so it agrees with
  // the figures shown beside it.
  if (c.tarancel != kDutyAsTotal) c.arancelt = sum(c.aranceles);
  if (c.tarancel != kDutyAsRate) c.arancel = ratio_or_zero(c.arancelt * 100, total);
}

}  // namespace

ChargeRules read_charge_rules(Session& s) {
  using schema::empresa;
  ok_emp(s, s.empresa_actual);
  const Cursor& company = s.cursor(empresa);
  ChargeRules rules{.por = company[empresa.por], .reparancel = company[empresa.reparancel]};
  for (std::size_t j = 0; j < kExpenses; ++j) {
    rules.expenses[j] = {company[empresa.t_a[j]], company[empresa.t_na[j]], company[empresa.ve[j]],
                         company[empresa.rep[j]]};
  }
  return rules;
}

void compute_import_costs(ImportCosts& costs, const SupplierAmounts& amounts,
                          const ChargeRules& rules, const Brackets& vat) {
  // Assigned, not added to: a second calculation on the same data starts afresh before the goods
  // are added below.
  costs.estad = expenses_where(costs, rules, adds_to_statistical_value);
  for (std::size_t k = 0; k < kBrackets; ++k) costs.estad[k] += amounts.a_base[k] * costs.c_aduana;
  costs.estadt = sum(costs.estad);
  compute_duty(costs, amounts.total);

  const Brackets outside = expenses_where(costs, rules, taxed_outside_customs);
  const Brackets at_customs = expenses_where(costs, rules, taxed_at_customs);
  for (std::size_t k = 0; k < kBrackets; ++k) {
    costs.iva_n[k] = percent_of(outside[k], vat[k]).round(0);
    // With 50 of expenses, a statistical value of 1000, a duty of 30 and VAT at 21 per cent: 1080
    // gives 226.8, stored as 227.
    costs.iva_a[k] =
        percent_of(at_customs[k] + costs.estad[k] + costs.aranceles[k], vat[k]).round(0);
  }
  // The statistical value is left out, being a base for duty and VAT and not a charge.
  costs.totalg =
      amounts.total + sum(costs.iva_a) + sum(costs.iva_n) + sum(costs.gasto) + sum(costs.aranceles);
}

Brackets expenses_by_bracket(const ImportCosts& costs, const ChargeRules& rules) {
  return expenses_where(costs, rules, falls_in);
}

}  // namespace compras
