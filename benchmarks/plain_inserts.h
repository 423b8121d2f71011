#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/tables/database.h"

namespace compras::bench {

/// The least that writing some rows can cost: SQLite's own interface, one prepared INSERT for each
/// table, the values at hand in their stored form, and no column that all rows leave empty.
class PlainInserts {
 public:
  /// Takes all the rows of these tables.
  PlainInserts(Database& source, const TableList& tables);

  /// Adds them to the books of that data folder in one transaction, as durable as ours.
  void write_into(const std::filesystem::path& folder) const;

 private:
  struct Batch {
    std::string statement;
    std::vector<std::variant<Int, std::string>> cells;  // Row after row.
  };

  std::vector<Batch> batches_;
};

}  // namespace compras::bench
