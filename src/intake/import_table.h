#pragma once

// The table file of invoice lines that an intake reads. Whatever makes it unusable throws
// `FileError`, which names the column or the row.

#include "platform/tables/dbf/dbf_reader.h"

namespace compras {

/// The two columns whose names tell a table of client invoices from one of supplier invoices.
struct ImportColumns {
  std::string_view party;
  std::string_view discount;

  /// All the columns of such a table, with widths fit for writing one.
  DbfColumns all() const;
};

struct ImportedLine {
  std::string cod_articu;
  std::string articulo;
  Int tipo_iva = 0;
  Decimal precio;  ///< Gross, for one unit.
  Decimal dto;
  Decimal cantidad;
  Int albaran = 0;

  /// The unit price less the discount, not rounded.
  Decimal net_price() const { return precio - percent_of(precio, dto); }
};

/// Adjacent rows of one number and one party. The first of them gives the header.
struct ImportedInvoice {
  std::string num_fact;
  std::string party;
  std::string cod_f_pago;
  Date fec_fact;
  bool euros = false;
  std::string cod_cte_ed;
  std::vector<ImportedLine> lines;
};

/// Reads one invoice at a time.
class ImportTable {
 public:
  ImportTable(const std::filesystem::path& path, const ImportColumns& columns);

  /// Nothing after the last.
  std::optional<ImportedInvoice> next_invoice();

  const std::filesystem::path& path() const { return file_.path(); }
  Int rows_read() const { return file_.row_number(); }
  Int row_count() const { return file_.row_count(); }

 private:
  template <typename T>
  T cell(std::size_t column) const;
  std::string party() const;
  ImportedLine line() const;
  Decimal number(std::size_t column) const;
  Int whole_number(const Decimal& number, std::size_t column) const;
  bool row_continues(const ImportedInvoice& invoice) const;
  [[noreturn]] void refuse_row(std::string_view problem) const;

  DbfReader file_;
  DbfColumns wanted_;                   // `ImportColumns::all`: what the invoices take.
  std::vector<std::size_t> positions_;  // In the file, of each of them.
  bool on_row_ = false;
};

}  // namespace compras
