#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "intake/intake_run.h"
#include "schema/all_tables.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/dbf_tool.h"

namespace compras::test {

/// The sample company, and import tables that another tool writes into its data folder.
class IntakeFixture : public testing::Test, protected Books {
 protected:
  /// Writes the kind's default table. `rows` is the inside of a Python list of `row(...)`, and
  /// `options` are further arguments of the tool's `create`.
  void make_table(const IntakeKind& kind, std::string_view rows, std::string_view options = {}) {
    constexpr std::string_view kScript = R"(
def row(num, party, art='A1', text='Pieza', iva=1, price=100, dto=0, qty=1, pago='30',
        day=date(2026, 1, 15), euros=True, title='', note=''):
    return (art, text, iva, price, dto, qty, note, num, party, pago, day, euros, title)
create('{}.dbf', '''cod_articu C(20); articulo C(40); tipo_iva N(1,0); precio N(12,4); {} N(6,2);
       cantidad N(10,3); albaran C(12); num_fact C(12); {} C(12); cod_f_pago C(4); fec_fact D;
       euros L; cod_cte_ed C(40)'''.replace('\n', ''), [{}], {}))";
    run_dbf_tool(folder.path(), fmt::format(kScript, kind.default_table, kind.columns.discount,
                                            kind.columns.party, rows, options));
  }

  IntakeResult run(const IntakeKind& kind, const IntakeProgress& progress = {}) {
    return run_intake(s, kind, kind.default_table, progress);
  }

  IntakeResult take_in(const IntakeKind& kind, std::string_view rows,
                       std::string_view options = {}) {
    make_table(kind, rows, options);
    IntakeResult result = run(kind);
    EXPECT_EQ(result.refusal, "");
    return result;
  }

  std::vector<std::string> rows(const ColumnList& columns, const Condition& where = {}) {
    return rows_of(db, columns, where);
  }

  void expect_sound_books(const Exemptions& exempt = {}) {
    EXPECT_THAT(BooksChecker(db).violations(exempt), testing::IsEmpty());
  }

  /// How many rows each table has, and the figures of the books.
  Figures census() {
    Figures figures = BooksChecker(db).figures();
    for (const Table* table : schema::all_tables()) figures[table->name()] = db.count(*table);
    return figures;
  }
};

}  // namespace compras::test
