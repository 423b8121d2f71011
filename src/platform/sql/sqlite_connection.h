#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sql/connection.h"

struct sqlite3;

namespace compras::sql {

/// A connection to a SQLite file, with the exact arithmetic of "sqlite_decimal.h".
/// Outside a "BEGIN", each statement commits by itself.
class SqliteConnection final : public Connection {
 public:
  /// Declared types that make a column's cells come back as dates and logicals.
  static constexpr std::string_view kDateType = "DATE TEXT";
  static constexpr std::string_view kLogicalType = "LOGICAL INTEGER";

  static constexpr const char* kInMemory = ":memory:";

  /// When the file cannot be opened, every statement fails and says why.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection() override;

  Dialect dialect() const override { return Dialect::sqlite; }
  Result execute(std::string_view statement, const Values& values, Access access) override;
  Result commit() override { return end_transaction("COMMIT"); }
  Result rollback() override { return end_transaction("ROLLBACK"); }

 private:
  class Statement;
  struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  Result execute_read_only(std::string_view statement, const Values& values);
  Result end_transaction(std::string_view statement);

  sqlite3* handle_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<Statement>, TextHash, std::equal_to<>> prepared_;
};

}  // namespace compras::sql
