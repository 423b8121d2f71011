#pragma once

#include <string>
#include <vector>

#include "context/session.h"

namespace compras {

/// A statement for the server, or a part of one, with the values of its parameters.
struct Statement {
  std::string text;
  Values values{};

  sql::Result send(Session& s) const { return s.sys_conexion->run(text, values); }
};

inline Statement operator+(Statement a, const Statement& b) {
  a.text += b.text;
  a.values.insert(a.values.end(), b.values.begin(), b.values.end());
  return a;
}

/// The parts, with the separator between them.
inline Statement joined(const std::vector<Statement>& parts, const std::string& separator) {
  Statement whole;
  for (const Statement& part : parts) {
    if (!whole.text.empty()) whole.text += separator;
    whole = std::move(whole) + part;
  }
  return whole;
}

/// " WHERE " and the conditions; nothing when there is none.
inline Statement where_all(const std::vector<Statement>& conditions) {
  return conditions.empty() ? Statement{} : Statement{" WHERE "} + joined(conditions, " AND ");
}

}  // namespace compras
