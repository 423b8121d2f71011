/*
 * Finds cells in a result by name and strips the names from a statement's parameters. The
 * statement is consumed from the front, one character or one whole quoted text or comment at a
 * time, so a question mark inside those is never taken for a parameter.
 */
#include "platform/sql/connection.h"

#include <algorithm>
#include <cctype>

#include "platform/values/text.h"

namespace compras::sql {
namespace {

// Lookups return references, so a missing cell needs a value that outlives the call.
const Value kNull;

bool in_parameter_name(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes from 0x80 up belong to UTF-8 letters, so "?año" is one name.
  return std::isalnum(byte) != 0 || c == '_' || c == '.' || byte >= 0x80;
}

/// The length of the quoted text or comment that `rest` begins with; 1 when it begins with none.
std::size_t opaque_length(std::string_view rest) {
  constexpr std::pair<std::string_view, std::string_view> kBrackets[] = {
      {"'", "'"}, {"\"", "\""}, {"--", "\n"}, {"/*", "*/"}};
  for (const auto& [open, close] : kBrackets) {
    if (!rest.starts_with(open)) continue;
    const std::size_t end = rest.find(close, open.size());
    // Without its closing mark, a quote or comment runs to the end of the statement.
    return end == rest.npos ? rest.size() : end + close.size();
  }
  return 1;
}

}  // namespace

std::optional<std::size_t> Result::column(std::string_view name) const {
  const auto found = std::ranges::find(columns, lower(name));
  if (found == columns.end()) return std::nullopt;
  return found - columns.begin();
}

const Value& Result::at(std::size_t row, std::string_view name) const {
  const auto position = column(name);
  return position && row < rows.size() ? rows[row][*position] : kNull;
}

const Value& Result::scalar() const { return rows.empty() || rows[0].empty() ? kNull : rows[0][0]; }

PlainStatement plain_statement(std::string_view statement) {
  PlainStatement plain;
  while (!statement.empty()) {
    const bool parameter = statement.front() == '?';
    const std::size_t length = opaque_length(statement);
    plain.text += statement.substr(0, length);
    statement.remove_prefix(length);
    if (!parameter) continue;
    const auto name_end = std::ranges::find_if_not(statement, in_parameter_name);
    // The "?" is already copied; here its name is stored and skipped. "a = ?id" becomes "a = ?"
    // with "id", and a bare "?" stores "".
    statement.remove_prefix(plain.parameters.emplace_back(statement.begin(), name_end).size());
  }
  return plain;
}

}  // namespace compras::sql
