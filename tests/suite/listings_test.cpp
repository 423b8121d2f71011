/*
 * Runs the listing programs as a user would, by played keys, and checks the files they leave. A
 * test stores its rows, then starts a program by name on the stage with keys that fill in the form
 * and press an output button. The messages that come back are checked along with the output, which
 * is read by tools outside the listing code. The stored rows, the registered programs and the
 * output folder are shared through the fixture.
 */
#include "suite/listings.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "context/programs.h"
#include "platform/os/atomic_file.h"
#include "platform/tables/dbf/dbf_table.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "screenkit/printing/formats.h"
#include "screenkit/printing/shipped_formats.h"
#include "support/both_modes.h"
#include "support/outside_readers.h"

namespace compras::test {
namespace {

using namespace schema;
using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// GoogleTest builds this fixture anew for each test and mode, so formats installed or programs
// registered by one test's object are not reused by the next.
struct Listings : InBothModes {
  Listings() {
    install_formats(s);
    add_listing_programs(programs, app);
  }

  /// Runs the listing under the keys, and answers what it said.
  Messages list(const std::string& program, const std::string& keys, Values arguments = {}) {
    // The closing {ESC} is added here, so callers pass only the keys up to the last output button.
    // The program name must be one registered in the constructor, since the result of find is used
    // unchecked.
    return stage.play(keys + "{ESC}", [&] { programs.find(program)->run(s, arguments); });
  }

  /// The keys that send the listing to a file.
  std::string to_file(int button, const std::string& name) const {
    // Doubled braces come out as single ones: button 4 gives "{CLICK Cmdbotonpq4}", then the full
    // path typed as text, then "{ENTER}". Results can be joined to send one listing to several
    // files in a single run.
    return fmt::format("{{CLICK Cmdbotonpq{}}}{}{{ENTER}}", button, (out.path() / name).string());
  }

  std::filesystem::path pdf(const std::string& title) const {
    return s.data_folder / "listados" / (title + ".pdf");
  }

  void add_receipt(const ReceiptHeader& t, Int numero, std::string_view supplier,
                   std::string_view refer) {
    // The year is the current one, so the receipt's date moves with the clock; only 2 March is
    // fixed.
    add(t, {t.serie = "A", t.numero = numero, t.proveedo = supplier, t.refer = refer,
            t.fecha = Date(Date::today().year(), 3, 2), t.total = 1210.5_d, t.en_euro = true});
  }

  // Declared before the programs because members are built in this order and destroyed in reverse:
  // the programs registered with it go first.
  forms::App app{s};
  Programs programs;
  ScratchFolder out;
};

TEST_P(Listings, TheInvoiceListingGoesToEveryDestinationAndOtherProgramsReadTheFiles) {
  add_receipt(entrada, 7, "P1", "F-2026/88");
  add_receipt(entrada, 8, "P2", "F-2026/89");
  const Messages said = list("ENT_LIS", to_file(4, "facturas.xlsx") + to_file(5, "facturas.dbf") +
                                            to_file(6, "facturas.txt") + "{CLICK Cmdbotonpq2}");
  // One message for four destinations: only the PDF announces where it was written, and the three
  // files are saved silently.
  ASSERT_THAT(said, ElementsAre(HasSubstr(pdf("Listado-de-facturas").string())));

  EXPECT_THAT(spreadsheet_rows(out.path() / "facturas.xlsx"),
              AllOf(HasSubstr("'proveedor'"), HasSubstr("'F-2026/88'"), HasSubstr("'F-2026/89'"),
                    HasSubstr("1210.5")));
  EXPECT_THAT(
      run_dbf_tool(out.path(),
                   "for row in rows('facturas.dbf'): print(row[0].strip(), row[5].strip())"),
      AllOf(HasSubstr("P1 F-2026/88"), HasSubstr("P2 F-2026/89")));
  const std::string text = read_file(out.path() / "facturas.txt");
  // Two receipts give exactly two line ends, so the text file carries no heading line.
  EXPECT_EQ(std::ranges::count(text, '\n'), 2);
  EXPECT_THAT(text, AllOf(HasSubstr("F-2026/88"), HasSubstr("F-2026/89")));
  const auto pages = pdf_pages(pdf("Listado-de-facturas"));
  ASSERT_FALSE(pages.empty());
  // The stored 1210.5 is printed with a thousands point, a decimal comma and two decimals, while
  // the spreadsheet above keeps the plain number.
  EXPECT_THAT(pages.front(), AllOf(HasSubstr("F-2026/88"), HasSubstr("1.210,50")));
}

TEST_P(Listings, TheDeliveryNoteListingTakesTheSupplierTyped) {
  add_receipt(albpro, 3, "P1", "ALB-1");
  add_receipt(albpro, 4, "P2", "ALB-2");
  // Two tabs pass over the first fields to reach the supplier. The exact comparison below also
  // proves that P1's ALB-1 was left out.
  EXPECT_THAT(list("ALBP_LIS", "{TAB}{TAB}P2{TAB}" + to_file(5, "albaranes.dbf")), IsEmpty());
  EXPECT_EQ(run_dbf_tool(out.path(), "for row in rows('albaranes.dbf'): print(row[5].strip())"),
            "ALB-2\n");
}

// A program that reads the files by position finds each field where its column puts it, whatever
// the rows hold: the supplier, which the listing renames, at the width of the documents' column.
TEST_P(Listings, TheFilesHoldTheSupplierAtItsColumnsWidth) {
  using Listed = std::pair<const char*, const ReceiptHeader*>;
  for (const auto& [program, table] : {Listed{"ENT_LIS", &entrada}, Listed{"ALBP_LIS", &albpro}}) {
    SCOPED_TRACE(program);
    const ReceiptHeader& t = *table;
    add_receipt(t, 7, "P1", "R-1");
    add_receipt(t, 8, "M0001", "R-2");
    const std::string name = lower(program);
    EXPECT_THAT(list(program, to_file(5, name + ".dbf") + to_file(6, name + ".txt")), IsEmpty());

    // Taken from the schema, so the expectation follows the column if its width changes.
    const int width = t.proveedo.width();
    EXPECT_EQ(run_dbf_tool(out.path(), "with dbf.Table('" + name +
                                           ".dbf') as t: "
                                           "print(t.field_info('proveedor')[1])"),
              fmt::format("{}\n", width));
    const std::string text = read_file(out.path() / (name + ".txt"));
    const auto lines = lines_of(text);
    // Stops the test here if a row is missing, as the checks below index both lines.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].size(), lines[1].size());
    // The name that follows is the one on file, at its own width: the first supplier has none.
    EXPECT_EQ(lines[0].substr(0, width + proveedo.nombre.width()),
              fmt::format("{:<{}}{:<{}}", "M0001", width, "", proveedo.nombre.width()));
    // M0001 is listed first although its receipt was added second, so P1 is on the second line.
    // Its name must start right after the padded code, and three letters are enough to show that.
    EXPECT_EQ(lines[1].substr(0, width + 3), fmt::format("{:<{}}FER", "P1", width));
  }
}

TEST_P(Listings, AMistypedListOfFormatsIsNamedAndTheListingGoesOn) {
  add_receipt(entrada, 7, "P1", "F-2026/88");
  const auto form_lin = format_table(s);
  // The numero column is written as text here, so it can hold "uno", which cannot be read as a
  // number.
  write_dbf(form_lin, {{{"formato"}, {"numero"}, {"descrip"}, {"defecto", ColumnType::logical}},
                       {{"ent_lis"s, "uno"s, "Formato"s, true}}});
  const Messages said = list("ENT_LIS", to_file(5, "facturas.dbf"));
  EXPECT_THAT(said, ElementsAre("Fichero " + form_lin.string() +
                                ": en el registro 1, el campo numero: «uno» no es un número"));
  // The complaint does not stop the run: the keys played after it still reach the form and the
  // file is written.
  EXPECT_EQ(run_dbf_tool(out.path(), "for row in rows('facturas.dbf'): print(row[5].strip())"),
            "F-2026/88\n");
}

TEST_P(Listings, TheMasterFilesAreListedByName) {
  const Messages said = list("eje_cong", "{CLICK Cmdbotonpq2}", {std::string("proveedo")});
  ASSERT_THAT(said, ElementsAre(HasSubstr(pdf("Listado-de-proveedores").string())));
  EXPECT_THAT(pdf_pages(pdf("Listado-de-proveedores")).front(),
              AllOf(HasSubstr("P1"), HasSubstr("P4")));
  // A name that is no master file is answered with one message quoting it. It is played without
  // list(), so no keys are sent.
  EXPECT_THAT(stage.play("", [&] { programs.find("eje_cong")->run(s, {std::string("nada")}); }),
              ElementsAre(HasSubstr("nada")));
}

// Costs in euros, listed in pesetas at 166,386 pesetas the euro.
TEST_P(Listings, TheArticlesCostsShowTheSameDecimalsOnEveryRow) {
  // The costs need different numbers of decimals in pesetas: 10 gives 1663.86, 12.5 gives 2079.825
  // and 8.4 gives 1397.6424. Only the last fills four places, so the zeros padding the others show
  // that the format is the same on every row.
  for (const auto& [raiz, cost] : {std::pair{"Z1", 10_d}, {"Z2", 12.5_d}, {"Z3", 8.4_d}}) {
    add(articulo, {articulo.raiz = raiz, articulo.descrip = raiz, articulo.prec_coste = cost,
                   articulo.en_eurodf = true});
  }
  const Messages said = list("eje_cong", "Z1{TAB}Z3{TAB}{CLICK chkpta}{CLICK Cmdbotonpq2}",
                             {std::string("articulo")});
  ASSERT_THAT(said, ElementsAre(HasSubstr(pdf("Listado-de-artículos").string())));
  EXPECT_THAT(
      pdf_pages(pdf("Listado-de-artículos")).front(),
      AllOf(HasSubstr("1.663,8600 pta"), HasSubstr("2.079,8250 pta"), HasSubstr("1.397,6424 pta")));
}

TEST_P(Listings, WithoutANameTheMasterFileIsChosenFromAList) {
  // Played on the stage directly, because the title has to be checked between the choice and the
  // {ESC} that closes the form.
  EXPECT_THAT(stage.play({"{DOWN}{ENTER}",
                          [&] { EXPECT_EQ(stage.title(), "Listado de artículos"); }, "{ESC}"},
                         [&] { programs.find("eje_cong")->run(s, {}); }),
              IsEmpty());
}

// The empty first argument leaves the test names without a prefix. Without this line the TEST_P
// bodies above would not be run in either mode.
INSTANTIATE_TEST_SUITE_P(, Listings, kBothModes, mode_name);

}  // namespace
}  // namespace compras::test
