#pragma once

#include <memory>
#include <string>
#include <vector>

#include "context/session.h"
#include "support/scratch_folder.h"

namespace compras::test {

/// What the books hold besides the first company, user and VAT rates.
enum class Data { first_start, demo };

/// A new data folder with its tables, and a session of user ADM in company 0001 that has started
/// the program "PRUEBA". Until `s.desktop` is set, every message joins `s.m_error`.
///
/// The sample data: suppliers P1 (no discounts, payment method 30), P2 (5 % and 2 %, 3060), P3 (in
/// USD at 0.92 from 2025, no VAT, 3P) and P4 (1 % withheld, CO); clients C1 and C2 (surcharge);
/// articles A1 (21 %, cost 10), A2 (10 %, 25), A3 (4 %, 12.5), A4, L1 (lots), N1 (serial numbers)
/// and S1 (a service); warehouses 1 and 2; customs agent AD1. Payment method CO pays at once.
class Books {
 public:
  explicit Books(Data data = Data::demo);

  /// Adds a row. Unless `values` name its company, it is the current one's.
  RecordId add(const Table& table, Assignments values);

  /// Changes the current company, and the session's settings with it.
  void set_company(const Assignments& values);

  /// Purchase order A/5 of supplier P1 for 20 boxes of A1 into warehouse 1, none received yet.
  void add_purchase_order();

  /// Adds a line to the configuration file.
  void configure(const std::string& key, const std::string& value);

  /// What `s.m_error` has collected, with " / " for its line breaks. It is emptied.
  std::string said();

  ScratchFolder folder;
  std::unique_ptr<Database> database;
  Database& db;
  Session s;
};

/// Signs ADM in to company 0001 and starts the program "PRUEBA".
void start_session(Session& s, const std::filesystem::path& data_folder);

/// The rows that meet the condition, in the order of insertion, as "A1|10.5|2026-01-15".
std::vector<std::string> rows_of(Database& db, const ColumnList& columns,
                                 const Condition& where = {});

}  // namespace compras::test
