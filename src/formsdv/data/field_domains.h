#pragma once

// What values the columns of a data form may hold. A value outside its column's domain is refused
// where it is typed, with what the column takes, and again before the row is stored.

#include <functional>
#include <string>
#include <vector>

#include "formsdv/data/work_rows.h"

namespace compras::forms {

struct Dominio {
  const AnyColumn* column;
  /// Why the value may not stand there, saying what may; empty when it may.
  std::function<std::string(const Value&)> refusal;
};

/// A whole or decimal number from `lowest` to `highest`: "El régimen de IVA va de 1 a 4".
Dominio entre(const AnyColumn& column, Int lowest, Int highest, std::string what);
/// A whole or decimal number, 0 or more: "Los días han de ser 0 o más".
Dominio no_negativo(const AnyColumn& column, std::string refusal);
/// "S" or "N".
Dominio s_o_n(const AnyColumn& column, std::string what);
/// A code: it does not begin with a blank, which would set it apart from the same code without.
Dominio sin_blanco_delante(const AnyColumn& column);

/// Why the row's value of the column may not be stored; empty when it may or the column has no
/// domain.
std::string fuera_de_dominio(const std::vector<Dominio>& dominios, const AnyColumn& column,
                             const Value& value);
/// The same for the row's first column that is out of its domain.
std::string fuera_de_dominio(const std::vector<Dominio>& dominios, const WorkRow& row);

}  // namespace compras::forms
