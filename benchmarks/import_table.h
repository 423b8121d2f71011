#pragma once

#include <filesystem>

#include "support/books.h"

namespace compras::bench {

/// What an import table of supplier invoices holds. Articles and suppliers come in no order.
struct ImportShape {
  Int lines = 0;
  Int lines_per_invoice = 10;
  Int lines_per_article = 20;
  Int lines_per_supplier = 200;
  bool with_notes = true;  ///< Each invoice names a delivery note, of its own number.
};

inline constexpr const char* kImportTable = "facturas";

/// Writes the import table `facturas` into the folder. Every line changes its article's price.
void write_import_table(const std::filesystem::path& folder, const ImportShape& shape);

/// Gives the first company the payment method of the import tables, "3P": a third paid at once,
/// a third left open and a third drawn as a bill.
void add_payment_method(Database& db);

/// A new company with that payment method.
struct NewBooks : test::Books {
  NewBooks() : Books(test::Data::first_start) { add_payment_method(db); }
};

}  // namespace compras::bench
