/*
 * Lays out reports from a text format and compares the pages as plain strings. ReportTest::write
 * defines the row's variables, parses the format and writes the report, and texts turns its marks
 * into one string for each page. The tests cover breaks between pages, groups and documents, texts
 * longer than a page, the wording of faults, randomly damaged formats, and the preview with its
 * PDF files.
 */
#include <gmock/gmock.h>

#include <map>
#include <random>

#include "platform/os/file.h"
#include "platform/reports/output.h"
#include "platform/values/text.h"
#include "support/outside_readers.h"
#include "support/scratch_folder.h"
#include "support/stage.h"

namespace compras::reports {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// Room for five lines between the heading and the footing.
constexpr std::string_view kFormat = R"(# Prueba
papel 100 56
margen 10
documento n > 5
suma total = n * 0.1

[cabecera]
columnas * 20> 20>
| <negrita #102030 fondo#eeeeee> Hoja {pagina}/{paginas} |||
[grupo Math.ceil(n / 4)]
| Desde {n}
[detalle]
si n != 2
| {texto || "-"} | {n} | {n * 1000 @9,999.99}
[fin de grupo]
| Grupo || {total}
[resumen]
| Total || {total}
[pie]
si sigue
| Sigue || {total}
)";

class ReportTest : public testing::Test {
 protected:
  Report write(std::string_view format, std::size_t count, std::string texto = "") {
    evaluator.define("texto", std::move(texto));
    // Each row is produced by redefining n just before it is used: row 0 gives n = 1.
    const Rows rows{count, [&](std::size_t row) { evaluator.define("n", Int(row + 1)); }};
    return write_report("Prueba ../1", parse_layout(format, "prueba.txt"), rows, evaluator);
  }

  /// Each page as one text, with "/" between its lines.
  static std::vector<std::string> texts(const Report& report) {
    std::vector<std::string> pages;
    for (const Page& page : report.pages) {
      // The map sorts by height, so lines come out from top to bottom whatever the order of the
      // marks.
      std::map<int, std::vector<std::string>> lines;
      for (const Mark& mark : page) lines[mark.top].push_back(mark.text);
      std::vector<std::string> joined;
      for (const auto& [top, line] : lines) joined.push_back(join(line, " "));
      pages.push_back(join(joined, " / "));
    }
    return pages;
  }

  test::Stage stage;
  test::ScratchFolder folder;
  Evaluator evaluator;
};

TEST_F(ReportTest, BandsFlowOverPagesAndDocuments) {
  // Row 2 is hidden but still summed: 0.1 + 0.2 + 0.3 + 0.4 gives the 1 of the first group. Row 5
  // opens the second group, and n > 5 starts a new document at row 6, where sums and page numbers
  // begin again. The footing shows just on the page that another one follows.
  EXPECT_THAT(texts(write(kFormat, 6)),
              ElementsAre("Hoja 1/2 / Desde 1 / - 1 1.000,00 / - 3 3.000,00 / - 4 4.000,00 / "
                          "Grupo 1 / Sigue 1",
                          "Hoja 2/2 / Desde 5 / - 5 5.000,00 / Grupo 0,5 / Total 1,5",
                          "Hoja 1/1 / Desde 6 / - 6 6.000,00 / Grupo 0,6 / Total 0,6"));
}

TEST_F(ReportTest, ATextLongerThanAPageLosesNoWord) {
  const std::vector<std::string> words(60, "palabra");
  const std::string all = join(texts(write(kFormat, 1, join(words, " "))), " ");
  EXPECT_THAT(all, HasSubstr("Hoja 3/"));
  // Pages and lines were joined with blanks, so a word cut in two, lost or repeated at a break
  // would change the count.
  EXPECT_EQ(std::ranges::count(split(all, ' '), "palabra"), 60);
}

TEST_F(ReportTest, ARowThatRunsOverPagesCarriesItsSumOnEachOfThem) {
  const std::vector<std::string> words(60, "palabra");
  const std::vector<std::string> pages = texts(write(kFormat, 1, join(words, " ")));
  ASSERT_GT(pages.size(), 2U);
  for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
    // The one row adds 0.1 once, however many pages it covers, and its sum already stands on the
    // first.
    EXPECT_THAT(pages[page], testing::EndsWith("Sigue 0,1")) << page;
  }
  EXPECT_THAT(pages.back(), AllOf(HasSubstr("Total 0,1"), Not(HasSubstr("Sigue"))));
}

TEST_F(ReportTest, FaultsNameTheFormatAndTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"[detalle]\n| {falta}", "línea 2: No existe «falta»"},
      {"[detalle]\n\n| {n +}", "línea 3: Error de sintaxis"},
      {"[detalle]\n| {n", "línea 2: falta la llave"},
      {"[detalle]\n| a | b", "línea 2: la fila tiene más celdas"},
      {"[detalle]\ncolumnas 100 100", "línea 2: las columnas no caben"},
      {"[fin de grupo]", "línea 1: no hay ningún grupo"},
      {"suma t = 'x'\n[detalle]", "línea 1: «x» no es un número"},
      {"papel 99 99\n[cabecera]\nespacio 90", "no caben en la página"},
      {"", "no tiene ninguna banda"},
  };
  for (const auto& one : cases) {
    EXPECT_THAT([&] { write(one.first, 1); },
                ThrowsMessage<FileError>(AllOf(HasSubstr("prueba.txt"), HasSubstr(one.second))));
  }
  // The name is given without its extension, and the message has to show the file that was looked
  // for.
  EXPECT_THAT([&] { read_layout(folder / "7"); }, ThrowsMessage<FileError>(HasSubstr("7.txt")));
}

TEST_F(ReportTest, DamagedFormatsAreWrittenOrRefused) {
  constexpr std::string_view kNoise = "{}[]|<>@#*\"'`\\/()=-+.,09 \n\xC3\xFF";
  // The fixed seed repeats the same damage on each run of a build, so a failure can be followed
  // up.
  std::mt19937 random(7);
  int written = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string format(kFormat);
    for (auto edits = 1 + random() % 3; edits > 0; --edits) {
      // Puts up to two copies of one noise byte in place of up to two bytes. The position is below
      // the size, so replace itself cannot throw.
      format.replace(random() % format.size(), random() % 3, random() % 3,
                     kNoise[random() % kNoise.size()]);
    }
    // A FileError is the one refusal accepted; any other exception escapes and fails the test.
    try {
      const Report report = write(format, 6, "dos palabras");
      if (++written % 20 == 0) write_pdf(report, folder / "a.pdf");
    } catch (const FileError& error) {
      ASSERT_THAT(error.what(), HasSubstr("prueba.txt"));
    }
  }
  // Without this the test would also pass if nearly every format were refused.
  EXPECT_GT(written, 100);
}

TEST_F(ReportTest, ThePreviewTurnsPagesAndPrintsToANewPdf) {
  const Report report = write(kFormat, 6);
  const auto shows = [&](std::string text) {
    // The text is captured by copy, because the check runs during play, long after shows has
    // returned.
    return [this, text] { EXPECT_EQ(stage.shown("pagina"), text); };
  };
  const test::Messages said =
      stage.play({"{PGUP}{PGDN}", shows("Página 2 de 3"), "{END}{PGDN}", shows("Página 3 de 3"),
                  "{CLICK Imprimir}{CLICK Imprimir}{ESC}"},
                 [&] { preview(stage.desktop, report, folder.path()); });

  // The second print takes a new name instead of overwriting the first, and the "../" of the title
  // does not reach the file name.
  EXPECT_THAT(said, ElementsAre(HasSubstr((folder / "Prueba-1.pdf").string()),
                                HasSubstr((folder / "Prueba-1_2.pdf").string())));
  EXPECT_THAT(test::pdf_pages(folder / "Prueba-1.pdf"),
              ElementsAre(HasSubstr("4 4.000,00"), HasSubstr("Total 1,5"), HasSubstr("Hoja 1/1")));
}

}  // namespace
}  // namespace compras::reports
