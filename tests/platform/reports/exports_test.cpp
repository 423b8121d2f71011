/*
 * Writes one small table as a spreadsheet and as fixed-width text, and has outside programs read
 * it back, so the files are judged by other readers than our own.
 */
#include "platform/reports/exports.h"

#include "support/outside_readers.h"
#include "support/scratch_folder.h"

namespace compras::reports {
namespace {

DbfTable sample() {
  return {{{"codigo", ColumnType::text, 4},
           {"importe", ColumnType::number, 7, 2},
           {"fecha", ColumnType::date},
           {"pagada", ColumnType::logical},
           {"nota", ColumnType::memo}},
          {{"007", 1234567.89_d, Date(2026, 1, 15), true, "=1+1"},
           {"Ñ", -0.5_d, Date(), false, "dos\rlíneas"}}};
}

TEST(Exports, ASpreadsheetKeepsTheTypesAndRunsNoFormula) {
  const test::ScratchFolder folder;
  DbfTable table = sample();
  // The memo becomes null, which the reader must show as None.
  table.rows[1][4] = Value();
  write_spreadsheet(folder / "a.xlsx", table);

  EXPECT_EQ(test::spreadsheet_rows(folder / "a.xlsx"),
            "('codigo', 'importe', 'fecha', 'pagada', 'nota')\n"
            "('007', 1234567.89, '2026-01-15', True, '=1+1')\n"
            "('Ñ', -0.5, None, False, None)\n");
  // The library gives "s" for a text and "f" for a formula, so =1+1 was stored as a text.
  EXPECT_EQ(test::run_dbf_tool(folder.path(),
                               "import openpyxl\n"
                               "print(openpyxl.load_workbook('a.xlsx').active['E2'].data_type)"),
            "s\n");
  EXPECT_THROW(write_spreadsheet(folder / "a.xlsx" / "b.xlsx", table), FileError);
}

TEST(Exports, FixedWidthLinesAreAllAlike) {
  const test::ScratchFolder folder;
  write_fixed_width(folder / "a.txt", sample());

  // An amount takes 7 digits, the point and 2 decimals, so 10 places. The memo is as wide as its
  // longest text, also 10, and its line break becomes a blank.
  EXPECT_EQ(test::run_dbf_tool(folder.path(), "print(open('a.txt', encoding='cp1252').read())"),
            "007 1234567.8920260115T=1+1      \n"
            "Ñ        -0.50        Fdos líneas\n\n");
}

}  // namespace
}  // namespace compras::reports
