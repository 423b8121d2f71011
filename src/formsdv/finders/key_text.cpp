/*
 * Cuts a key written as one text into typed column values, and turns such a text into a condition
 * on rows. The width that each column takes in the text decides where the next begins.
 */
#include "formsdv/finders/key_text.h"

#include "platform/values/text.h"

namespace compras::forms {
namespace {

int key_width(const AnyColumn& column) {
  if (column.type() == ColumnType::date) return 8;
  if (column.type() == ColumnType::logical) return 1;
  // A column of width 8 with 2 decimals takes 11 characters: 8, the point and 2.
  return column.width() + (column.decimals() > 0 ? column.decimals() + 1 : 0);
}

}  // namespace

Value key_value(const AnyColumn& column, std::string_view text) {
  switch (column.type()) {
    case ColumnType::whole:
      return Decimal::leading_number(left(text, 18)).to_int();
    case ColumnType::number:
      return Decimal::leading_number(text);
    case ColumnType::date:
      // The stored yyyymmdd form is tried before the typed one; text that is neither gives the
      // empty date.
      return Date::parse_iso(text).value_or(Date::parse_typed(text).value_or(Date()));
    case ColumnType::text:
      return std::string(trim_right(text));
    default:
      return column.typed({});
  }
}

Values key_values(const Index& index, std::string_view text) {
  Values key;
  int start = 0;
  for (const AnyColumn& column : index.columns()) {
    if (start >= text_width(text)) break;
    key.push_back(key_value(column, slice(text, start, key_width(column))));
    start += key_width(column);
  }
  return key;
}

Condition key_begins_with(const Index& index, std::string_view text) {
  Condition condition;
  int rest = text_width(text);
  for (std::size_t k = 0; const Value& value : key_values(index, text)) {
    const AnyColumn& column = index.columns()[k++];
    rest -= key_width(column);
    // With columns of 4 and 12 and a text of 7, the first is compared whole (rest 3) and the
    // second by its beginning (rest -9). A cut number or date is still compared for equality.
    const bool cut = rest < 0 && column.type() == ColumnType::text;
    condition = std::move(condition) && (cut ? begins_with(column, as<std::string>(value))
                                             : compare(column, Comparison::equal, value));
  }
  return condition;
}

bool begins_with_company(const Index& index) {
  // An index on the company alone does not count, since nothing would follow the company in its
  // key.
  return index.columns().size() > 1 && index.columns().front().get().name() == "empresa";
}

}  // namespace compras::forms
