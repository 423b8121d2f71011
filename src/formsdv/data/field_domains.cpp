/*
 * Builds the rules that a column's values must meet, and applies them to one value or to a whole
 * work row. Each builder pairs the column's address with a closure that owns its limits and texts
 * and answers an empty string for a value it accepts. The two searches run the rules in list order
 * and stop at the first refusal.
 */
#include "formsdv/data/field_domains.h"

#include <fmt/core.h>

#include "platform/values/text.h"

namespace compras::forms {
namespace {

/// Nothing for a value that is not a number: the field's picture refuses it already.
std::optional<Decimal> number_in(const Value& value) {
  if (const auto* whole = std::get_if<Int>(&value)) return Decimal(*whole);
  if (const auto* decimal = std::get_if<Decimal>(&value)) return *decimal;
  return std::nullopt;
}

}  // namespace

Dominio entre(const AnyColumn& column, Int lowest, Int highest, std::string what) {
  return {&column, [lowest, highest, what = std::move(what)](const Value& value) {
            const std::optional<Decimal> number = number_in(value);
            // Both ends belong to the range: from 1 to 4, 1 and 4 pass, while 0 and 4.5 are
            // refused.
            if (!number || (*number >= Decimal(lowest) && *number <= Decimal(highest))) {
              return std::string();
            }
            return fmt::format("{} va de {} a {}", what, lowest, highest);
          }};
}

Dominio no_negativo(const AnyColumn& column, std::string refusal) {
  return {&column, [refusal = std::move(refusal)](const Value& value) {
            const std::optional<Decimal> number = number_in(value);
            return !number || *number >= Decimal(0) ? std::string() : refusal;
          }};
}

Dominio s_o_n(const AnyColumn& column, std::string what) {
  return {&column, [what = std::move(what)](const Value& value) {
            const auto* flag = std::get_if<std::string>(&value);
            if (!flag || *flag == "S" || *flag == "N") return std::string();
            return fmt::format("{} ha de ser S o N", what);
          }};
}

Dominio sin_blanco_delante(const AnyColumn& column) {
  return {&column, [](const Value& value) {
            const auto* code = std::get_if<std::string>(&value);
            // The test for an empty code comes before `front()`, which is undefined on an empty
            // string.
            if (!code || code->empty() || code->front() != ' ') return std::string();
            return std::string("El código no puede empezar por un blanco");
          }};
}

std::string fuera_de_dominio(const std::vector<Dominio>& dominios, const AnyColumn& column,
                             const Value& value) {
  for (const Dominio& each : dominios) {
    // Columns are matched by address, not by name. A column may have several rules, and the value
    // must pass them all.
    if (each.column != &column) continue;
    if (std::string why = each.refusal(value); !why.empty()) return why;
  }
  return {};
}

std::string fuera_de_dominio(const std::vector<Dominio>& dominios, const WorkRow& row) {
  for (const Dominio& each : dominios) {
    // One list may hold rules for the header and for the lines, so those of the other table are
    // passed over before the row is asked for a column.
    if (&each.column->table() != &row.table()) continue;
    if (std::string why = each.refusal(row[*each.column]); !why.empty()) return why;
  }
  return {};
}

}  // namespace compras::forms
