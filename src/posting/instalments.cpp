/*
 * Splits a total by percentage, one rule at a time, merging instalments as they arrive. Colliding
 * dates are then spread out, and last of all the rounding remainder goes to the latest date.
 */
#include "posting/instalments.h"

#include <algorithm>

#include "posting/money.h"

namespace compras {
namespace {

bool settled_alike(const InstalmentRule& a, const InstalmentRule& b) {
  return a.is_bill() == b.is_bill() && a.cobrado == b.cobrado;
}

void add_or_merge(std::vector<Instalment>& instalments, Instalment added) {
  const auto same = std::ranges::find_if(instalments, [&](const Instalment& earlier) {
    return earlier.dias == added.dias && settled_alike(earlier.rule, added.rule);
  });
  if (same == instalments.end()) {
    instalments.push_back(std::move(added));
    return;
  }
  // The other fields of the later rule, such as its account and description, are dropped.
  same->rule.porcentaje += added.rule.porcentaje;
  same->importe += added.importe;
  same->change = Instalment::Change::merged;
}

/// The due date is the key of an instalment, and that by which its payment finds it.
void spread_over_free_days(std::vector<Instalment>& instalments) {
  const auto taken = [](std::span<const Instalment> among, Date day) {
    return !day.empty() && std::ranges::find(among, day, &Instalment::dias) != among.end();
  };
  // The first instalment on a day keeps it. A later one skips the days of those still to come as
  // well: for 10, 10 and 11 March the second moves to the 12th.
  for (std::size_t k = 1; k < instalments.size(); ++k) {
    Date day = instalments[k].dias;
    if (!taken(std::span(instalments).first(k), day)) continue;
    while (taken(instalments, day)) day = day + 1;
    instalments[k].dias = day;
  }
}

}  // namespace

std::vector<Instalment> split_into_instalments(
    const Decimal& total, bool en_euro, std::span<const InstalmentRule> rules,
    const std::function<Date(const InstalmentRule&)>& due_date) {
  std::vector<Instalment> instalments;
  Decimal diferencia = total;
  for (const InstalmentRule& rule : rules) {
    const Decimal importe = percent_of(total, rule.porcentaje).round(money_decimals(en_euro));
    add_or_merge(instalments, {rule, due_date(rule), importe});
    diferencia -= importe;
  }
  spread_over_free_days(instalments);
  // Without rules there is nothing to carry the total, and the result stays empty.
  if (instalments.empty() || diferencia.is_zero()) return instalments;

  // Has to follow the spreading, which can change which one is latest. Three rules of 33.33% on
  // 100 euros leave 0.01, so the latest becomes 33.34.
  Instalment& latest = *std::ranges::max_element(instalments, {}, &Instalment::dias);
  latest.importe += diferencia;
  latest.change = Instalment::Change::remainder;
  return instalments;
}

}  // namespace compras
