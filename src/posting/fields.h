#pragma once

// A record's members are paired with their columns once, in a function that hands each pair to a
// visitor. Visiting them with `ReadFrom` fills the record, and with `AssignTo` writes it.

#include "platform/tables/cursor.h"

namespace compras {

struct ReadFrom {
  const Cursor& row;

  void operator()(const auto& column, auto& member) const { member = row[column]; }
};

struct AssignTo {
  Assignments& values;

  template <typename T>
  void operator()(const Column<T>& column, const T& member) const {
    values.push_back(column = member);
  }

  template <typename T, std::size_t N>
  void operator()(const Family<T, N>& family, const std::array<T, N>& members) const {
    assign(values, family, members);
  }
};

}  // namespace compras
