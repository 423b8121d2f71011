#include "platform/sql/sqlite_decimal.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "platform/values/value.h"

namespace compras::sql {
namespace {

/// Whatever is no number sorts after the numbers, by its bytes.
int collate(void*, int a_size, const void* a_bytes, int b_size, const void* b_bytes) {
  const std::string_view a_text(static_cast<const char*>(a_bytes), a_size);
  const std::string_view b_text(static_cast<const char*>(b_bytes), b_size);
  const auto a = Decimal::parse(a_text);
  const auto b = Decimal::parse(b_text);
  if (a && b) return *a < *b ? -1 : *b < *a ? 1 : 0;
  return a ? -1 : b ? 1 : a_text.compare(b_text);
}

bool is_null(sqlite3_value* value) { return sqlite3_value_type(value) == SQLITE_NULL; }

Decimal number_of(sqlite3_value* value) {
  return as<Decimal>(std::string(reinterpret_cast<const char*>(sqlite3_value_text(value))));
}

void answer(sqlite3_context* call, const Decimal& number) {
  sqlite3_result_text(call, number.to_string().c_str(), -1, SQLITE_TRANSIENT);
}

/// No exception may unwind through SQLite: it becomes the statement's error.
void guarded(sqlite3_context* call, auto body) {
  try {
    body();
  } catch (const std::exception& error) {
    sqlite3_result_error(call, error.what(), -1);
  }
}

template <auto operation>
void binary(sqlite3_context* call, int, sqlite3_value** arguments) {
  if (is_null(arguments[0]) || is_null(arguments[1])) return;
  guarded(call, [&] { answer(call, operation(number_of(arguments[0]), number_of(arguments[1]))); });
}

/// SQLite hands this out zeroed, which is a valid zero; its alignment is at least 8.
struct Sum {
  Decimal total;
  bool has_fractions;
};

void sum_step(sqlite3_context* call, int, sqlite3_value** arguments) {
  if (is_null(arguments[0])) return;
  auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(call, sizeof(Sum)));
  if (sum == nullptr) return sqlite3_result_error_nomem(call);
  if (sum->total.is_zero()) sum->total = 0;
  sum->has_fractions |= sqlite3_value_type(arguments[0]) != SQLITE_INTEGER;
  guarded(call, [&] { sum->total += number_of(arguments[0]); });
}

void sum_end(sqlite3_context* call) {
  const auto* sum = static_cast<const Sum*>(sqlite3_aggregate_context(call, 0));
  if (sum == nullptr) return;
  guarded(call, [&] {
    sum->has_fractions ? answer(call, sum->total) : sqlite3_result_int64(call, sum->total.to_int());
  });
}

Decimal rounded(const Decimal& number, const Decimal& decimals) {
  return number.round(static_cast<int>(std::clamp<Int>(decimals.to_int(), -34, 34)));
}

}  // namespace

void add_decimal_arithmetic(sqlite3* handle) {
  constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  constexpr std::pair<const char*, void (*)(sqlite3_context*, int, sqlite3_value**)> kBinary[] = {
      {"decimal_add", binary<std::plus<Decimal>{}>},
      {"decimal_sub", binary<std::minus<Decimal>{}>},
      {"decimal_mul", binary<std::multiplies<Decimal>{}>},
      {"decimal_div", binary<std::divides<Decimal>{}>},
      {"decimal_round", binary<rounded>},
  };
  for (const auto& [name, function] : kBinary) {
    sqlite3_create_function(handle, name, 2, kFlags, nullptr, function, nullptr, nullptr);
  }
  sqlite3_create_function(handle, "sum", 1, kFlags, nullptr, nullptr, sum_step, sum_end);
  sqlite3_create_collation(handle, kDecimalCollation.data(), SQLITE_UTF8, nullptr, collate);
}

}  // namespace compras::sql
