#include "platform/tables/column.h"

#include "platform/tables/table.h"
#include "platform/values/text.h"

namespace compras {

AnyColumn::AnyColumn(Definition definition)
    : definition_(std::move(definition)),
      quoted_name_('"' + definition_.name + '"'),
      position_(definition_.table->columns_.size()) {
  definition_.table->columns_.emplace_back(*this);
}

Picture AnyColumn::picture() const {
  constexpr int kUnstatedDigits = 12;
  constexpr int kMostShownDecimals = 4;
  const int digits = width() > 0 ? width() : kUnstatedDigits;
  const bool open = decimals() == kOpenDecimals || decimals() == kAllDecimals;
  switch (type()) {
    case ColumnType::text:
      return Picture::text(width());
    case ColumnType::whole:
    case ColumnType::number:
      return Picture::number(digits, open ? kMostShownDecimals : decimals());
    case ColumnType::date:
      return "@DE";
    default:
      return {};
  }
}

Value AnyColumn::typed(const Value& value) const {
  switch (type()) {
    case ColumnType::text:
    case ColumnType::memo:
      return as<std::string>(value);
    case ColumnType::whole:
      return as<Int>(value);
    case ColumnType::number:
      return as<Decimal>(value);
    case ColumnType::date:
      return as<Date>(value);
    case ColumnType::logical:
      return as<bool>(value);
    case ColumnType::blob:
      return as<Blob>(value);
  }
  return value;
}

Value AnyColumn::stored(const Value& value) const {
  Value result = typed(value);
  if (auto* text = std::get_if<std::string>(&result)) {
    text->resize(trim_right(width() > 0 ? left(*text, width()) : *text).size());
  } else if (auto* number = std::get_if<Decimal>(&result); number && decimals() != kAllDecimals) {
    *number = number->round(decimals());
  }
  return result;
}

}  // namespace compras
