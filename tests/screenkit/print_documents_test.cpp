/*
 * Prints purchase invoices and delivery notes to PDF through scripted dialogs, then reads the
 * pages back as text and compares them. A Kind bundles the header table, line table and print call
 * of one document type, so the same test body can serve both. Printing writes the rows and any
 * extra formats, and the fixtures join it to local or server books. Rows and formats must be in
 * place before the print call, which runs inside stage.play while the script answers its dialogs.
 */
#include "screenkit/printing/print_documents.h"

#include <gmock/gmock.h>

#include <fstream>

#include "context/config.h"
#include "platform/os/atomic_file.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/values/text.h"
#include "schema/company.h"
#include "schema/currencies.h"
#include "schema/purchases.h"
#include "screenkit/printing/formats.h"
#include "screenkit/printing/report_data.h"
#include "screenkit/printing/shipped_formats.h"
#include "support/books.h"
#include "support/either_mode.h"
#include "support/outside_readers.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

struct PrintDocuments : testing::Test, Books {
  PrintDocuments() {
    // The desktop is set before any print call, since the dialogs of the report open on it.
    s.desktop = &stage.desktop;
    install_formats(s);
  }
  Stage stage;
};

TEST_F(PrintDocuments, AnInvoiceOfManyLinesRunsOverPagesWithItsTotalsAtTheEnd) {
  // Forty lines: k boxes of A1 at 2,50, so 2,50 × 820 = 2.050,00, and 21 % of it 430,50.
  for (Int k = 1; k <= 40; ++k) {
    add(lineaent,
        {lineaent.serie = "A", lineaent.numero = 7, lineaent.linea = k, lineaent.raiz = "A1",
         lineaent.descripcio = "TORNILLO " + std::to_string(k), lineaent.cantidad = Decimal(k),
         lineaent.a_pre_s = 2.5_d, lineaent.a_tot_l = Decimal(k) * 2.5_d, lineaent.en_euro = true});
  }
  // The totals are stored in the header by hand, not added up from the lines: 2.050,00 plus 430,50
  // gives 2.480,50.
  add(entrada, {entrada.serie = "A", entrada.numero = 7, entrada.proveedo = "P1",
                entrada.refer = "F-2026/88", entrada.fecha = Date(2026, 3, 2), entrada.pago = "30",
                entrada.en_euro = true, entrada.a_suma[0] = 2050, entrada.a_base[0] = 2050,
                entrada.a_iva[0] = 430.5_d, entrada.a_total = 2480.5_d, entrada.total = 2480.5_d});

  // The first {ENTER} accepts the number of copies and the second the format that the chooser
  // offers.
  const Messages said = stage.play("{ENTER}{ENTER}", [&] { imp_ent(s, "A", 7); });
  // This has to stop the test on failure, because said[0] is read next. The page count below is
  // asserted for the same reason.
  ASSERT_EQ(said.size(), 1U) << testing::PrintToString(said);
  const auto pdf = folder.path() / "listados" / "Factura-A-7.pdf";
  EXPECT_THAT(said[0], HasSubstr(pdf.string()));
  const auto pages = pdf_pages(pdf);
  ASSERT_GE(pages.size(), 2U);
  // The blank after "TORNILLO 1 " keeps TORNILLO 10 to 19 from matching. The number of pages is
  // left open, since it depends on the layout.
  EXPECT_THAT(pages.front(),
              AllOf(HasSubstr("SUMINISTROS DEL EBRO"), HasSubstr("FERRETERÍA"),
                    HasSubstr("F-2026/88"), HasSubstr("TORNILLO 1 "), HasSubstr("Página 1 de")));
  // The last line has 40 boxes at 2,50, hence its 100,00.
  EXPECT_THAT(pages.back(),
              AllOf(HasSubstr("TORNILLO 40"), HasSubstr("100,00"), HasSubstr("2.050,00"),
                    HasSubstr("430,50"), HasSubstr("2.480,50")));
}

/// What the two kinds of document are printed from.
struct Kind {
  std::string name;
  // The tables are held by reference to the types that both documents share, so a Kind can be
  // copied while it still names the same tables.
  const ReceiptHeader& header;
  const ReceiptLine& lines;
  // A plain function pointer is enough, because the lambdas below capture nothing. They fix the
  // series at A.
  void (*print)(Session&, Int numero);
  std::string pdf;  ///< Of number 1.
};

const Kind kInvoice{"factura", entrada, lineaent, [](Session& s, Int n) { imp_ent(s, "A", n); },
                    "Factura-A-1.pdf"};
const Kind kNote{"albarán", albpro, linalbp, [](Session& s, Int n) { imp_albp(s, "A", n); },
                 "Albarán-A-1.pdf"};

/// Printing with the shipped formats and those that a test adds, on rows written as another
/// program of the suite would write them.
class Printing {
 public:
  // Both arguments are kept as references, so the session and the books must outlive this object.
  Printing(Session& s, Database& books) : s_(s), books_(books) {
    s.desktop = &stage.desktop;
    install_formats(s);
  }

  // The caller's values come in by copy and get the key and the supplier appended, so a test names
  // only the fields it is about.
  void add_header(const Kind& kind, Int numero, Assignments values) {
    values.insert(values.end(), {kind.header.empresa = "0001", kind.header.serie = "A",
                                 kind.header.numero = numero, kind.header.proveedo = "P1"});
    books_.insert(kind.header, values);
  }

  // Lines join their header by company, series and number, so these must agree with what
  // add_header writes.
  void add_line(const Kind& kind, Int numero, Int linea, Assignments values) {
    values.insert(values.end(), {kind.lines.empresa = "0001", kind.lines.serie = "A",
                                 kind.lines.numero = numero, kind.lines.linea = linea});
    books_.insert(kind.lines, values);
  }

  /// A format of its own, as users add one: its file and its row of `form_lin.cff`.
  void add_format(std::string_view base, Int numero, const std::string& text) {
    // The text goes to the path that format_file gives for this base and number, with .txt added.
    replace_file(format_file(s_, base, numero).string() + ".txt", text);
    DbfTable form_lin = read_dbf(format_table(s_));
    // The new row gets an empty value for each column first. The loop then fills four of them by
    // name, so the order of the columns does not matter.
    form_lin.rows.push_back(Values(form_lin.columns.size()));
    for (const auto& [name, value] : {std::pair<std::string, Value>{"formato", std::string(base)},
                                      {"numero", numero},
                                      {"descrip", "FORMATO " + std::to_string(numero)},
                                      {"defecto", false}}) {
      form_lin.rows.back()[find_column(form_lin.columns, name).value()] = value;
    }
    // The table was read whole and is written back whole, so the rows already in it are kept.
    write_dbf(format_table(s_), form_lin);
  }

  std::filesystem::path pdf(const std::string& name) const {
    return s_.data_folder / "listados" / name;
  }

  Stage stage;

 private:
  Session& s_;
  Database& books_;
};

// EitherMode must stay the first base: bases are built in the order they are declared, and
// Printing is given the session and the books that EitherMode holds.
struct DocumentPrinting : EitherMode, Printing {
  DocumentPrinting() : Printing(s, books()) {}
};

TEST_P(DocumentPrinting, TheGroupFlagsMarkTheLastLineOfEachInvoiceNoteAndRoot) {
  // Each line prints its number and three flags: F on the last line of an invoice, A on the last
  // of a note and R on the last of a root, with a dash where the flag is off.
  add_format("impent", 2, R"(# Marcas
[detalle]
columnas *
| {numero}/{linea} {(camb_ent ? "F" : "-") + (camb_albp ? "A" : "-") + (camb_art ? "R" : "-")}
)");
  // Invoice 10 takes its lines 1-2 from note 1 and 3-4 from note 2; 1, 2 of the same root.
  const std::tuple<Int, Int, const char*> lines[] = {
      {10, 1, "A1"}, {10, 1, "A1"}, {10, 2, "A2"}, {10, 2, "A3"}, {11, 0, "A1"},
      {12, 0, "A1"}, {12, 0, "A1"}, {9, 0, "A1"},  {13, 0, "A1"},
  };
  for (Int linea = 1; const auto& [numero, albaran, raiz] : lines) {
    add_line(kInvoice, numero, linea++, {lineaent.albaran = albaran, lineaent.raiz = raiz});
  }
  // This row has a number within the range but belongs to series B, so it must not be printed.
  books().insert(lineaent, {lineaent.empresa = "0001", lineaent.serie = "B", lineaent.numero = 11,
                            lineaent.linea = 1, lineaent.raiz = "A1"});

  // The copies, then format 2: the chooser offers the default one, format 1, first.
  const Messages said = stage.play(
      {"{ENTER}", [&] { EXPECT_EQ(stage.title(), "SELECCIONE EL FORMATO"); }, "{DOWN}{ENTER}"},
      [&] { imp_ent(s, "A", 10, 12); });
  EXPECT_THAT(said, ElementsAre(HasSubstr(pdf("Factura-A-10-a-12.pdf").string())));
  EXPECT_THAT(pdf_pages(pdf("Factura-A-10-a-12.pdf")),
              ElementsAre("10/1 --- / 10/2 -AR / 10/3 --R / 10/4 FAR / 11/5 FAR / 12/6 --- / "
                          "12/7 FAR"));
}

TEST_P(DocumentPrinting, CopiesAreAskedForUnlessTheConfigurationSaysNo) {
  add_header(kInvoice, 1, {entrada.en_euro = true});
  add_line(kInvoice, 1, 1, {lineaent.raiz = "A1"});
  // The step runs after this lambda has returned, so printed is captured by copy; a reference to
  // the parameter would dangle.
  const auto set_up_shown = [&](bool printed) -> Stage::Step {
    return [&, printed] {
      EXPECT_EQ(stage.title(), "Configurar impresora");
      EXPECT_EQ(std::filesystem::exists(pdf(kInvoice.pdf)), printed);
    };
  };
  const auto copies_asked = [&] {
    EXPECT_EQ(stage.title(), "Indique el nº de copias a imprimir");
    EXPECT_EQ(stage.shown("num_copias"), "1");
  };
  // Three copies make a PDF of three pages, one for each copy. The file must not exist at the
  // first printer set-up and must exist at the second. With NO the copies are not asked for, and
  // the one {ENTER} left answers the format chooser.
  const std::tuple<const char*, std::vector<Stage::Step>, std::size_t> cases[] = {
      // More than one copy: the printer set-up before printing, and again after it.
      {"",
       {copies_asked, "3{ENTER}{ENTER}", set_up_shown(false), "{ENTER}", set_up_shown(true),
        "{ENTER}"},
       3},
      {"", {copies_asked, "{ENTER}{ENTER}"}, 1},
      {"NO", {"{ENTER}"}, 1},
  };
  for (const auto& [preguntar, script, copies] : cases) {
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before printing starts.
    std::ofstream(s.data_folder / kConfigFile) << "PREGUNTARCOPIAS=" << preguntar << "\n";
    std::filesystem::remove_all(pdf(""));
    stage.play(script, [&] { imp_ent(s, "A", 1); });
    EXPECT_EQ(pdf_pages(pdf(kInvoice.pdf)).size(), copies) << preguntar;
  }
}

TEST_P(DocumentPrinting, AmountsPrintWithTheDecimalsOfTheDocumentsCurrency) {
  // A currency with three decimals is added, so that rounding to two cannot pass for every
  // currency.
  books().insert(divisa, {divisa.empresa = "0001", divisa.codigo = "KWD", divisa.redondeo = 3});
  /// Quantity, price and line total, and the header's total and its twin in euros or pesetas.
  using Figures = std::array<Decimal, 5>;
  // One document with its stored figures and the texts that its single page must contain.
  struct Case {
    const Kind& kind;
    const char* divisa;
    bool en_euro;
    Figures figures;
    std::vector<std::string> printed;
  };
  // 4 at 3.878,45766 pesetas is 15.513,83064; 5 at 97,7174 $ is 488,587, and 449,50 € at 0,92;
  // 2 at 1,23456 dinars is 2,46912.
  const Figures pesetas{4, 3878.45766_d, 15513.83064_d, 18772, 18772};
  const Figures dollars{5, 97.7174_d, 488.587_d, 488.59_d, 449.5028_d};
  const Figures dinars{2, 1.23456_d, 2.46912_d, 2.469_d, 6.0001_d};
  // Each figure is rounded only for printing: 15.513,83064 pesetas become 15.514, 97,7174 dollars
  // 97,72 and 1,23456 dinars 1,235. The twin amount keeps two decimals even beside dinars, so
  // 6,0001 prints as 6,00.
  const Case cases[] = {
      {kInvoice, "", false, pesetas, {"4 3.878 15.514 /", "TOTAL 18.772"}},
      {kNote, "", false, pesetas, {"4 3.878 15.514 /", "TOTAL 18.772"}},
      {kInvoice, "USD", true, dollars, {"5 97,72 488,59 /", "TOTAL 488,59", "449,50"}},
      {kNote, "KWD", true, dinars, {"2 1,235 2,469 /", "TOTAL 2,469", "6,00"}},
  };
  for (const Case& c : cases) {
    // Every case prints number 1, so the rows of the case before must go first.
    books().erase(c.kind.header, {});
    books().erase(c.kind.lines, {});
    const auto& [cantidad, a_pre_s, a_tot_l, a_total, total] = c.figures;
    add_header(c.kind, 1,
               {c.kind.header.divisa = c.divisa, c.kind.header.en_euro = c.en_euro,
                c.kind.header.a_suma[0] = a_tot_l, c.kind.header.a_base[0] = a_total,
                c.kind.header.a_total = a_total, c.kind.header.total = total});
    add_line(
        c.kind, 1, 1,
        {c.kind.lines.raiz = "A1", c.kind.lines.cantidad = cantidad, c.kind.lines.a_pre_s = a_pre_s,
         c.kind.lines.a_tot_l = a_tot_l, c.kind.lines.en_euro = c.en_euro});
    // Cases of one kind write to the same file name. Without this a print that failed could pass
    // on the PDF of an earlier case.
    std::filesystem::remove_all(pdf(""));
    stage.play("{ENTER}{ENTER}", [&] { c.kind.print(s, 1); });
    const auto pages = pdf_pages(pdf(c.kind.pdf));
    ASSERT_EQ(pages.size(), 1U) << c.kind.name << ' ' << c.divisa;
    for (const std::string& text : c.printed) {
      EXPECT_THAT(pages[0], HasSubstr(text)) << c.kind.name << ' ' << c.divisa;
    }
    // Never a stored digit beyond the currency's.
    for (const char* digits : {"3.878,4", "15.513,8", "97,71", "488,58", "1,2345", "2,4691"}) {
      EXPECT_THAT(pages[0], Not(HasSubstr(digits))) << c.kind.name << ' ' << c.divisa;
    }
  }
}

TEST_P(DocumentPrinting, ANoteOfManyLinesCarriesItsSumOverToTheNextPage) {
  // Thirty lines: k boxes of A1 at 2,50, so 2,50 × 465 = 1.162,50, and 21 % of it 244,13.
  add_header(kNote, 1,
             {albpro.refer = "AL-77", albpro.en_euro = true, albpro.a_suma[0] = 1162.5_d,
              albpro.a_base[0] = 1162.5_d, albpro.a_iva[0] = 244.13_d, albpro.a_total = 1406.63_d});
  for (Int k = 1; k <= 30; ++k) {
    add_line(kNote, 1, k,
             {linalbp.raiz = "A1", linalbp.descripcio = "TORNILLO " + std::to_string(k),
              linalbp.cantidad = Decimal(k), linalbp.a_pre_s = 2.5_d,
              linalbp.a_tot_l = Decimal(k) * 2.5_d, linalbp.en_euro = true});
  }
  // One copy of format 1, and no dialog at all.
  const Messages said =
      stage.play("", [&] { imp_albp(s, "A", 1, {.copies = 0, .format = 1, .no_dialogs = true}); });
  EXPECT_THAT(said, ElementsAre(HasSubstr(pdf(kNote.pdf).string())));
  const auto pages = pdf_pages(pdf(kNote.pdf));
  // Exactly two pages are needed, since both are read by index and the texts below say 1 de 2 and
  // 2 de 2.
  ASSERT_EQ(pages.size(), 2U);
  // The first page carries over the sum of its lines, 2,50 × (1 + … + n).
  Int n = 0;
  while (pages[0].find("TORNILLO " + std::to_string(n + 1) + " ") != std::string::npos) ++n;
  // The page break is found by reading the first page, not fixed in the test. This check makes
  // sure that the search did match lines before n is used.
  ASSERT_GT(n, 5);
  // With n = 20, for example, the sum is 2,50 × 210 = 525,00. The division is exact because n(n +
  // 1) is always even.
  const Decimal carried = 2.5_d * Decimal(n * (n + 1) / 2);
  EXPECT_THAT(pages[0], AllOf(HasSubstr("AL-77"), HasSubstr("Página 1 de 2"),
                              HasSubstr("Suma y sigue " + Picture("9,999.99").format(carried))));
  // Line n + 1 must open the rest on this page, so no line is lost at the break. The last page
  // shows the totals and carries nothing over.
  EXPECT_THAT(pages[1],
              AllOf(HasSubstr("TORNILLO " + std::to_string(n + 1) + " "), HasSubstr("TORNILLO 30"),
                    HasSubstr("Página 2 de 2"), HasSubstr("1.162,50"), HasSubstr("244,13"),
                    HasSubstr("TOTAL 1.406,63"), Not(HasSubstr("Suma y sigue"))));
}

TEST_P(DocumentPrinting, TheChooserStartsAtTheFormatAskedForOrTheLastOne) {
  add_format("impent", 3, "[detalle]\n");
  add_format("impent", 5, "[detalle]\n");
  // The name of the report is matched without regard to case, and an unknown one gives 0.
  EXPECT_EQ(ft_nfto(s, "IMPENT"), 1);
  EXPECT_EQ(ft_nfto(s, "impalbp"), 1);
  EXPECT_EQ(ft_nfto(s, "nada"), 0);
  // The formats are 1, 3 and 5. Asking for 0 opens on 1 and for 3 on 3, while 4, which does not
  // exist, and 99, past the end, both open on 5.
  for (const auto& [current, chosen] : {std::pair{0, 1}, {3, 3}, {4, 5}, {99, 5}}) {
    // No case expects -1, so a chooser that never returned would show up as a failure.
    Int got = -1;
    stage.play("{ENTER}", [&, current = current] { got = sel_lis(s, "Impent", current); });
    EXPECT_EQ(got, chosen) << current;
  }
  stage.play("", [&] { EXPECT_EQ(sel_lis(s, "nada", 0), 0); });
}

TEST_P(DocumentPrinting, NothingToPrintIsSaidAndNoDialogIsShown) {
  for (const Kind& kind : {kInvoice, kNote}) {
    EXPECT_THAT(stage.play("", [&] { kind.print(s, 1); }),
                ElementsAre("NO HAY NINGUN REGISTRO QUE LISTAR"));
  }
  EXPECT_FALSE(std::filesystem::exists(pdf("")));
}

INSTANTIATE_TEST_SUITE_P(, DocumentPrinting, kEitherMode, mode_name);

// MirroredBooks comes first so that s and server exist when Printing is built. Rows are written
// straight to the server's books, while printing goes through the wire that can refuse.
struct RefusedPrinting : testing::Test, MirroredBooks, Printing {
  RefusedPrinting() : Printing(s, server.books()) {}
};

TEST_F(RefusedPrinting, ARefusedQueryPrintsNothing) {
  for (const Kind& kind : {kInvoice, kNote}) {
    add_header(kind, 1, {});
    add_line(kind, 1, 1, {kind.lines.raiz = "A1"});
  }
  // The lines are fetched before any dialog; the rows related to them while the report is made.
  const std::tuple<const Kind&, const char*, const char*> cases[] = {
      {kInvoice, "FROM lineaent", ""},
      {kNote, "FROM linalbp", ""},
      {kInvoice, "FROM proveedo", "{ENTER}{ENTER}"},
      {kNote, "FROM albpro", "{ENTER}{ENTER}"},
  };
  for (const auto& [kind, statement, script] : cases) {
    wire.fail_on(statement);
    // The message has several lines, and the stage reports its carriage returns as " / ".
    EXPECT_THAT(stage.play(script, [&] { kind.print(s, 1); }),
                ElementsAre(replace_all(kNothingPrinted, "\r", " / ")))
        << statement;
    // This confirms that the chosen statement was really sent and refused, so the case tests the
    // query it names.
    EXPECT_TRUE(wire.has_failed()) << statement;
    EXPECT_FALSE(std::filesystem::exists(pdf(""))) << statement;
  }
}

}  // namespace
}  // namespace compras::test
