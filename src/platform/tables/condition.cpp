#include "platform/tables/condition.h"

#include "platform/values/text.h"

namespace compras {
namespace {

constexpr std::string_view kOperators[] = {"=", "<>", "<", "<=", ">", ">="};

std::string_view operator_of(Comparison comparison) {
  return kOperators[static_cast<int>(comparison)];
}

}  // namespace

const Value* Condition::pinned_value(const AnyColumn& column) const {
  for (const auto& [pinned_column, place] : pinned) {
    if (pinned_column == &column) return &values[place];
  }
  return nullptr;
}

Condition operator&&(Condition a, const Condition& b) {
  if (b.empty()) return a;
  if (!a.empty()) a.sql += " AND ";
  a.sql += b.sql;
  for (const auto& [column, place] : b.pinned) {
    a.pinned.emplace_back(column, a.values.size() + place);
  }
  a.values.insert(a.values.end(), b.values.begin(), b.values.end());
  return a;
}

Condition operator||(Condition a, const Condition& b) {
  if (a.empty() || b.empty()) return {};
  a.values.insert(a.values.end(), b.values.begin(), b.values.end());
  return {"(" + a.sql + " OR " + b.sql + ")", std::move(a.values)};
}

Condition operator!(Condition condition) {
  if (condition.empty()) return {"1=0"};
  return {"NOT (" + condition.sql + ")", std::move(condition.values)};
}

Condition compare(const AnyColumn& column, Comparison comparison, const Value& value) {
  Condition condition{column.quoted_name()};
  condition.sql.append(operator_of(comparison)) += '?';
  Value& operand = condition.values.emplace_back(column.typed(value));
  if (auto* text = std::get_if<std::string>(&operand)) text->resize(trim_right(*text).size());
  if (comparison == Comparison::equal) condition.pinned.emplace_back(&column, 0);
  return condition;
}

Condition compare(const std::vector<std::string_view>& quoted_names, Comparison comparison,
                  Values values) {
  std::string names;
  std::string markers;
  for (const std::string_view name : quoted_names) {
    names.append(names.empty() ? "(" : ",").append(name);
    markers.append(markers.empty() ? "(?" : ",?");
  }
  return {(names + ')').append(operator_of(comparison)).append(markers) + ')', std::move(values)};
}

Condition matching(const Assignments& key) {
  Condition condition;
  for (const auto& [column, value] : key) {
    condition = std::move(condition) && compare(*column, Comparison::equal, value);
  }
  return condition;
}

Condition begins_with(const AnyColumn& column, std::string_view prefix) {
  if (prefix.empty()) return {};
  constexpr std::string_view kHighestCharacter = "\U0010FFFF";
  return compare(column, Comparison::greater_or_equal, std::string(prefix)) &&
         compare(column, Comparison::less, std::string(prefix).append(kHighestCharacter));
}

}  // namespace compras
