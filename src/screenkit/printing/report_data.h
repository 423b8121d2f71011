#pragma once

#include <deque>

#include "platform/reports/output.h"
#include "platform/tables/dbf/dbf_table.h"
#include "posting/currency_display.h"

namespace compras {

inline constexpr std::string_view kNothingPrinted =
    "NO SE HA IMPRESO NADA.\rError del servidor SQL al leer los datos";

/// Rows to print, and all else that a format's expressions may read: the related rows, `empresa`,
/// `sistemad` and the currency display routines. It moves none of the session's cursors.
class ReportData {
 public:
  /// The rows' columns need no prefix, and may have `alias` as one.
  ReportData(Session& s, std::string_view alias, DbfTable rows, DisplayCurrency sy_m_act);

  /// A column of the row that is being printed.
  Value cell(std::string_view column) const { return rows_.cell(rows_.rows[row_], column); }

  /// A column of a related row. It is empty when the table has no such row.
  Value related(const AnyColumn& column);

  template <typename T>
  T operator[](const Column<T>& column) {
    return as<T>(related(column));
  }

  /// Names a table's row, which is fetched when it is read: `key` gives the values of `index`.
  void relate(const Index& index, std::function<Values()> key);

  void define(std::string_view name, reports::Member member);

  /// Both tell the user what is wrong with the format, the server or the file, if anything is.
  void print(std::string title, const std::filesystem::path& format, reports::PrinterDialog dialog,
             int copies = 1);
  void preview(std::string title, const std::filesystem::path& format);

 private:
  struct Relation {
    const Table& table;
    ColumnList columns;
    std::function<Values()> key;
    std::optional<Values> fetched_key;
    sql::Result row;
  };

  void add_relation(Relation relation);
  void define_currency_routines();
  CurrencyDisplay display() const;
  void send(std::string title, const std::filesystem::path& format,
            const std::function<void(const reports::Report&)>& destination);

  Session& s_;
  DbfTable rows_;
  std::size_t row_ = 0;
  DisplayCurrency sy_m_act_;
  std::deque<Relation> relations_;
  reports::Evaluator evaluator_;
};

}  // namespace compras
