#pragma once

// The arithmetic that splits an invoice's total into instalments.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/values/value.h"

namespace compras {

/// A row of `linpago`: one instalment of a payment method.
struct InstalmentRule {
  Decimal porcentaje;
  Int dias = 0;          ///< From the base date to the nominal due date.
  Int diasmax = 0;       ///< From the base date to `fechamaxr`.
  std::string recibido;  ///< "S": a bill from the start.
  bool cobrado = false;  ///< Paid automatically.
  std::string descrip;
  std::string cuentacob;  ///< The account of the automatic payment.

  bool is_bill() const { return recibido == "S"; }
};

struct Instalment {
  /// What last changed its amount.
  enum class Change { none, merged, remainder };

  InstalmentRule rule;  ///< Of merged rules, the first, with the percentage of them all.
  Date dias;            ///< The due date.
  Decimal importe;
  Change change = Change::none;
};

/// The instalments of a total, in the order of the rules, no two on one day. Rules that fall due
/// together become one instalment when they are settled alike; otherwise the later one moves to the
/// next free day. The latest instalment takes the remainder, so that they add up to the total.
std::vector<Instalment> split_into_instalments(
    const Decimal& total, bool en_euro, std::span<const InstalmentRule> rules,
    const std::function<Date(const InstalmentRule&)>& due_date);

}  // namespace compras
