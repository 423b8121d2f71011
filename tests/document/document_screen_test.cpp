/*
 * Types into the two document screens, entradas for invoices and albpro for delivery notes, and
 * checks the windows, the messages and the books. One fixture hides where the two differ (tables,
 * number of header fields, file names), so that a test is written once and run for each
 * combination of screen and storage. A second fixture, derived from it, follows the mark of a
 * re-post left due: saving or deleting a line sets it, and opening or leaving the document clears
 * it once the posting is done. Each key string counts on the cursor being where the one before
 * left it.
 */
#include "document/document_screen.h"

#include <gmock/gmock.h>

#include <QLabel>
#include <QMainWindow>

#include <fstream>

#include "albpro/note_rules.h"
#include "context/config.h"
#include "context/messages.h"
#include "document/document_store.h"
#include "document/posting_due.h"
#include "entradas/invoice_rules.h"
#include "platform/os/atomic_file.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/ui/qt/on_screen.h"
#include "platform/ui/qt/shell.h"
#include "schema/administration.h"
#include "schema/all_tables.h"
#include "schema/articles.h"
#include "schema/company.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "screenkit/jump.h"
#include "support/books_checker.h"
#include "support/document_of_p1.h"
#include "support/sample_on_screen.h"

namespace compras::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

/// A screen, and where its books are.
struct Where {
  const char* program;
  StorageMode mode;
};

// GoogleTest finds this function by the namespace of Where and uses it to describe the parameter
// of a failed test, so it has to stay beside the type.
void PrintTo(const Where& where, std::ostream* out) {
  *out << where.program << (where.mode == StorageMode::local ? " locally" : " on a server");
}

/// What both document screens do alike, on local books and on a server.
struct DocumentScreenEdges : testing::TestWithParam<Where>, SampleOnScreen {
  DocumentScreenEdges() : SampleOnScreen(GetParam().mode) {}

  // The two tables are objects of different types; the cast to their common base gives both arms
  // of the conditional one type.
  const schema::ReceiptHeader& headers() const {
    return invoices() ? static_cast<const schema::ReceiptHeader&>(schema::entrada) : schema::albpro;
  }
  const schema::ReceiptLine& lines() const {
    return invoices() ? static_cast<const schema::ReceiptLine&>(schema::lineaent) : schema::linalbp;
  }
  // The suffix makes this a comparison of text; without it two pointers would be compared.
  bool invoices() const { return GetParam().program == "entradas"s; }

  /// A new document of that supplier, saved as far as its header goes; the cursor is left on the
  /// line number.
  std::string new_document(const std::string& supplier = "P1") const {
    std::string keys = "{ENTER}{ENTER}" + supplier + "{ENTER}REF-1{ENTER}{ENTER}";
    // The header of an invoice takes one {ENTER} more than that of a delivery note. One too few or
    // too many would shift all the keys that follow.
    for (int field = invoices() ? 14 : 13; field > 0; --field) keys += "{ENTER}";
    return keys;
  }

  /// A new line of that many units of A1, saved; back on the line number.
  static std::string new_line(const std::string& quantity) {
    // The first {ENTER} takes the proposed line number, and the last one answers the question
    // whether to save the line.
    return "{ENTER}A1{ENTER}" + quantity + "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  }

  // Each call runs the program from its start on the same session and books, so a document typed
  // in an earlier call has to be opened again by its number.
  Messages type(std::initializer_list<Stage::Step> script) {
    return stage.play(script, [&] { run_program(s, GetParam().program); });
  }

  /// The extension table of the screen's program.
  void write_extensions(const std::vector<Values>& rows) {
    write_dbf(s.data_folder / "ext" / (invoices() ? "ENTRADAS.ddd" : "ALBPRO.ddd"),
              {{{"titulo"}, {"mensaje"}, {"tipo_ac", ColumnType::number, 2}, {"comando", {}, 100}},
               rows});
  }

  /// Adds a row of the current company to the books.
  void add(const Table& table, Assignments values) {
    // The company column is looked up by name because the table can be any that has one. The
    // caller leaves it out of the values.
    values.push_back({table.find_column("empresa"), s.empresa_actual});
    books().insert(table, values);
  }

  // Returns a step, so the books are checked when the script gets there and not when it is put
  // together.
  Stage::Step sound_books() {
    return [this] { EXPECT_THAT(BooksChecker(books()).violations(), IsEmpty()); };
  }
};

TEST_P(DocumentScreenEdges, AfterAJumpTheScreenFindsWhatItShowedOrStandsOnABlankOne) {
  type({new_document(), new_line("5"), new_line("2"), "{ESC}"});
  s.sys_num_exts = 1;
  const std::string program = GetParam().program;
  // Action 1 jumps to the program named in the last column. Here it is the screen's own program,
  // so a second run of it can change the document while the first still shows it.
  write_extensions({{"\\<Otra pantalla"s, ""s, 1_d, program}});
  // The program jumped to deletes what the first screen shows, and its table gains a bar.
  const auto gains_a_bar = [&] {
    write_extensions({{"\\<Otra pantalla"s, ""s, 1_d, program}, {"\\<Nueva"s, ""s, 1_d, program}});
  };
  const Messages said =
      type({"{ENTER}1{ENTER}{CLICK linea}2{ENTER}{CLICK Otra pantalla}", gains_a_bar,
            "{ENTER}1{ENTER}{CLICK linea}2{ENTER}{CTRL+F2}{CLICK Si}{ESC}",
            [&] {
              EXPECT_EQ(stage.shown("numero"), "1");
              EXPECT_EQ(stage.shown("raiz"), "");
              EXPECT_EQ(stage.rows(DocumentScreen::kLines).size(), 1U);
              EXPECT_TRUE(stage.enabled("Nueva"));
            },
            sound_books(),
            // Now the whole document.
            "{CLICK Nueva}{ENTER}1{ENTER}{CTRL+F2}{CLICK Si}{ESC}",
            [&] {
              EXPECT_EQ(stage.shown("numero"), "0");
              EXPECT_EQ(stage.shown(headers().party.name()), "");
              EXPECT_THAT(stage.rows(DocumentScreen::kLines), IsEmpty());
            },
            // A line typed now has no document to go to.
            "{CLICK linea}" + new_line("3"), "{ESC}"});
  // The line of 3 units is refused, since the header that it would belong to was deleted during
  // the jump.
  EXPECT_THAT(said, testing::Contains("ESTE REGISTRO NO PUEDE SER SALVADO"));
  EXPECT_FALSE(books().exists(headers()));
  EXPECT_FALSE(books().exists(lines()));
  EXPECT_THAT(BooksChecker(books()).violations(), IsEmpty());
}

TEST_P(DocumentScreenEdges, AltAndAPadsLetterOpensThePadAndTheButtonsHaveLettersOfTheirOwn) {
  s.sys_num_exts = 1;
  // Action 2 runs a command. The file that touch creates is the proof that the bar was reached by
  // its letter.
  const auto mark = s.data_folder / "marca";
  write_extensions({{"\\<Marcar"s, ""s, 2_d, "touch '" + mark.string() + "'"}});
  // The title is captured by copy, as the string passed in is gone by the time the step runs.
  const auto on_top = [&](const std::string& title) -> Stage::Step {
    return [&, title] { EXPECT_EQ(stage.title(), title); };
  };
  std::vector<Stage::Step> script = {
      // The first bar of each pad; the edit pad is only seen open.
      "{ALT+M}{ENTER}", "{ALT+Y}{ENTER}", on_top("Ayuda"), "{ESC}", "{ALT+E}", on_top(""), "{ESC}",
      // The last purchase, which needs something typed, and the project.
      "{ALT+U}{ALT+R}", on_top("Proyecto y centro de coste"), "{ESC}"};
  // What the special button does depends on the settings: with MODULOES=SI it asks for the supply
  // date. The file is written before the script starts the program.
  if (invoices()) {
    // The supply date of the special button.
    std::ofstream(s.data_folder / kConfigFile) << "MODULOES=SI\n";
    script.insert(script.end(), {"{ALT+S}", on_top("Fecha para calcular el vencimiento"), "{ESC}"});
  }
  script.push_back("{ESC}");
  // The steps are in a vector because they differ by screen, and type takes only a braced list, so
  // play is called directly.
  const Messages said = stage.play(script, [&] { run_program(s, GetParam().program); });
  EXPECT_TRUE(std::filesystem::exists(mark));
  EXPECT_THAT(said, ElementsAre("Indique el proveedor o el articulo para mostrar los datos"));
}

TEST_P(DocumentScreenEdges, AMistypedInstallationFileIsNamedAndTheScreenGoesOnWithoutIt) {
  s.sys_num_exts = 1;
  // The column of the action is text in this file, and its row says "uno".
  const auto extensions = s.data_folder / "ext" / (invoices() ? "ENTRADAS.ddd" : "ALBPRO.ddd");
  write_dbf(extensions, {{{"titulo"}, {"mensaje"}, {"tipo_ac"}, {"comando"}},
                         {{"\\<Saltar"s, ""s, "uno"s, "PROVEEDO"s}}});
  const auto form_lin = s.sys_formatos / "form_lin.cff";
  // The number of the print format is text as well. This file is read on printing, so its message
  // comes after that of the extensions, and no listados folder is made.
  write_dbf(form_lin, {{{"formato"}, {"numero"}, {"descrip"}, {"defecto", ColumnType::logical}},
                       {{invoices() ? "impent"s : "impalbp"s, "uno"s, "Formato"s, true}}});
  const Messages said = type(
      {new_document(), new_line("5"),
       [&] { EXPECT_FALSE(ui::find_menu_bar(ui::window_on_top(stage.desktop.shell()), "Saltar")); },
       "{CLICK Imprimir}{ENTER}{ENTER}", "{ESC}"});
  const std::string mistyped = ": en el registro 1, el campo ";
  EXPECT_THAT(said, testing::Contains("Fichero " + extensions.string() + mistyped +
                                      "tipo_ac: «uno» no es un número / No se muestran sus "
                                      "extensiones"));
  EXPECT_THAT(said, testing::Contains("Fichero " + form_lin.string() + mistyped +
                                      "numero: «uno» no es un número"));
  EXPECT_FALSE(std::filesystem::exists(s.data_folder / "listados"));
}

TEST_P(DocumentScreenEdges, AnInstallationFileShortOfAColumnOrOfRoomForANumberIsNamed) {
  s.sys_num_exts = 1;
  const auto extensions = s.data_folder / "ext" / (invoices() ? "ENTRADAS.ddd" : "ALBPRO.ddd");
  const DbfColumn titulo{"titulo"}, mensaje{"mensaje"}, comando{"comando"};
  // The column is 20 wide to hold all the digits of huge. The number is thus stored whole and
  // refused for its size, being beyond what 64 bits hold.
  const DbfColumn tipo_ac{"tipo_ac", ColumnType::number, 20};
  const Value huge = *Decimal::parse("99999999999999999999");
  // A column that is absent, one under another name, and a number too large in the second record.
  // In the last case the sound first record does not save the table: the message names record 2
  // and says that no extensions are shown.
  const struct {
    DbfTable table;
    std::string said;
  } tables[] = {
      {{{titulo, mensaje, tipo_ac}, {{"\\<Saltar"s, ""s, 1_d}}}, "falta el campo comando"},
      {{{titulo, mensaje, {"tipo", ColumnType::number, 2}, comando},
        {{"\\<Saltar"s, ""s, 1_d, "PROVEEDO"s}}},
       "falta el campo tipo_ac"},
      {{{titulo, mensaje, tipo_ac, comando},
        {{"\\<Uno"s, ""s, 1_d, "PROVEEDO"s}, {"\\<Saltar"s, ""s, huge, "PROVEEDO"s}}},
       "en el registro 2, el campo tipo_ac: el número es demasiado grande"},
  };
  const auto no_pad = [&] {
    EXPECT_FALSE(ui::find_menu_bar(ui::window_on_top(stage.desktop.shell()), "Saltar"));
  };
  for (const auto& [table, said] : tables) {
    SCOPED_TRACE(said);
    write_dbf(extensions, table);
    EXPECT_THAT(type({no_pad, "{ESC}"}), ElementsAre("Fichero " + extensions.string() + ": " +
                                                     said + " / No se muestran sus extensiones"));
  }
  // A number written as another program may write it, too large for any.
  std::string bytes = read_file(extensions);
  // The file is still the last one of the loop, with the 20 digits in it. Their place is taken by
  // 15 blanks and the 5 characters of 1E300, because a record of another length would shift what
  // comes after it.
  bytes.replace(bytes.rfind("99999999999999999999"), 20, std::string(15, ' ') + "1E300");
  replace_file(extensions, bytes);
  EXPECT_THAT(
      type({no_pad, "{ESC}"}),
      testing::Contains(testing::HasSubstr("el campo tipo_ac: el número es demasiado grande")));
  // Without the file its message no longer appears, and the rest of the test is about the print
  // formats alone.
  std::filesystem::remove(extensions);

  const auto form_lin = s.sys_formatos / "form_lin.cff";
  const DbfColumn defecto{"defecto", ColumnType::logical};
  const std::string base = invoices() ? "impent" : "impalbp";
  const struct {
    DbfTable table;
    std::string said;
  } formats[] = {
      {{{{"formato"}, {"numero", ColumnType::number, 20}, {"descrip"}, defecto},
        {{base, huge, "Formato"s, true}}},
       "en el registro 1, el campo numero: el número es demasiado grande"},
      {{{{"numero", ColumnType::number, 2}, {"descrip"}, defecto}, {{1_d, "Formato"s, true}}},
       "falta el campo formato"},
  };
  for (const auto& [table, said] : formats) {
    SCOPED_TRACE(said);
    write_dbf(form_lin, table);
    const Messages printed =
        type({new_document(), new_line("5"), "{CLICK Imprimir}{ENTER}{ENTER}", "{ESC}"});
    EXPECT_THAT(printed, testing::Contains("Fichero " + form_lin.string() + ": " + said));
  }
  EXPECT_FALSE(std::filesystem::exists(s.data_folder / "listados"));
}

TEST_P(DocumentScreenEdges, ACompanyWithColoursAndNoSizesTypesTheColour) {
  using schema::articulo;
  using schema::empresa;
  books().update(empresa, {empresa.talla = "", empresa.color = "COLOR"},
                 empresa.empresa == s.empresa_actual);
  // This row is A1 in colour RO, beside the A1 without colour of the sample company. As the
  // company names no size, the cursor goes from the article to the colour and from there to the
  // quantity.
  add(articulo, {articulo.raiz = "A1", articulo.color = "RO", articulo.descrip = "ROJO",
                 articulo.prec_coste = 10, articulo.kilos = 1});
  type({new_document(), "{ENTER}A1{ENTER}", [&] { EXPECT_EQ(stage.focused(), "color"); },
        "RO{ENTER}", [&] { EXPECT_EQ(stage.focused(), "cantidad"); },
        "5{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", "{ESC}"});
  EXPECT_THAT(rows_of(books(), {lines().raiz, lines().color, lines().cantidad}),
              ElementsAre("A1|RO|5"));
}

TEST_P(DocumentScreenEdges, WithoutSupplierOrCurrencyTheRateIsOne) {
  // P3 sells in dollars at 0,92. The currency is emptied by clicking past its check, and then the
  // supplier.
  const std::string supplier = headers().party.name();
  type({"{ENTER}{ENTER}P3{ENTER}", [&] { EXPECT_EQ(stage.shown("cambio"), "0,9200000"); },
        "{CLICK divisa}{DEL}{CLICK " + supplier + "}{DEL}{ENTER}",
        [&] { EXPECT_EQ(stage.shown("cambio"), "1,0000000"); }, "{ESC}"});
}

TEST_P(DocumentScreenEdges, WhatAHeaderSaveHasToSayIsShownWithoutWaitingForAKey) {
  const auto shown_aside = [&] {
    QStringList toasts;
    // The labels are found by their object name, toast. All of them are joined, so a second notice
    // would make the comparison fail as well.
    for (const QLabel* toast : stage.desktop.shell().main_window().findChildren<QLabel*>("toast")) {
      toasts += toast->text();
    }
    return toasts.join('|').toStdString();
  };
  // P2's limit of 20.000 is passed by 2.000 boxes of A1 at 10.
  type({new_document("P2"), new_line("2000"), "{CLICK refer}{F2}{ENTER}",
        [&] { EXPECT_EQ(shown_aside(), "Supera el riesgo permitido"); }, "{ESC}"});
}

// A bar that runs a command and ends the application ends it without leaving the screen.
TEST_P(DocumentScreenEdges, AnExtensionBarThatQuitsPostsTheDocumentFirst) {
  using schema::exist;
  s.sys_num_exts = 1;
  // Action 3 runs the command, here one that does nothing, and then ends the application.
  write_extensions({{"\\<Quit"s, "sale"s, 3_d, "true"s}});
  const auto stock = [&] {
    return books().sum(exist.stock, exist.raiz == "A1" && exist.almacen == "1");
  };
  const Decimal before = stock();
  // The script has no {ESC}: the program ends by the bar alone, and the 7 units can reach the
  // stock only if the document is posted on that way out.
  type({new_document(), new_line("7"), "{ALT+M}{CLICK Quit}"});
  EXPECT_EQ(stock(), before + 7);
  EXPECT_THAT(BooksChecker(books()).violations(), IsEmpty());
}

// The last argument names each case, such as entradas_local. The names have to differ from one
// another and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, DocumentScreenEdges,
                         testing::Values(Where{"entradas", StorageMode::local},
                                         Where{"albpro", StorageMode::local},
                                         Where{"entradas", StorageMode::transact_sql},
                                         Where{"albpro", StorageMode::transact_sql}),
                         [](const testing::TestParamInfo<Where>& where) {
                           return std::string(where.param.program) +
                                  (where.param.mode == StorageMode::local ? "_local" : "_server");
                         });

/// What only the local books keep: the re-post that a save left due is marked in them.
struct LocalDocumentScreen : DocumentScreenEdges {
  const DocumentRules& rules() const {
    return invoices() ? entradas::invoice_rules() : albpro::note_rules();
  }

  /// A line of 10 A1 saved on document A/1 of P1, whose re-post is left due.
  void save_line_and_leave_it_due() {
    // The line is saved through the store and not through a screen, so nothing leaves the document
    // afterwards and the re-post stays due. A failed ASSERT_TRUE ends only this function, not the
    // test that calls it.
    Header header =
        document_of_p1(invoices() ? DocumentKind::invoice : DocumentKind::delivery_note);
    Line line = line_of_a1(10);
    ASSERT_TRUE(DocumentStore(s, rules()).save_line(header, line)) << s.m_error;
    ASSERT_TRUE(posting_due(s, headers(), {"A", 1}));
  }

  Decimal stock_of_a1() {
    using schema::exist;
    return books().sum(exist.stock, exist.raiz == "A1" && exist.almacen == "1");
  }
};

TEST_P(LocalDocumentScreen, ADocumentWhoseRepostWasLeftDueIsRepostedWhenItIsOpened) {
  const Decimal before = stock_of_a1();
  save_line_and_leave_it_due();
  type({"{ENTER}1{ENTER}",
        [&] {
          // Checked before the {ESC}, so that the 10 units can come only from opening the document
          // and not from leaving it.
          EXPECT_EQ(stage.shown("numero"), "1");
          EXPECT_FALSE(posting_due(s, headers(), {"A", 1}));
          EXPECT_EQ(stock_of_a1(), before + 10);
        },
        "{ESC}"});
  EXPECT_THAT(BooksChecker(books()).violations(), IsEmpty());
}

TEST_P(LocalDocumentScreen, ASavedLineMarksTheRepostDueUntilTheDocumentIsLeft) {
  type({new_document(), new_line("5"),
        [&] {
          EXPECT_TRUE(posting_due(s, headers(), {"A", 1}));
        },
        "{ESC}"});
  EXPECT_FALSE(posting_due(s, headers(), {"A", 1}));
  // A deleted line leaves it due again, and the deleted document takes the mark with it.
  type({"{ENTER}1{ENTER}{CLICK linea}1{ENTER}{CTRL+F2}{CLICK Si}",
        [&] {
          EXPECT_TRUE(posting_due(s, headers(), {"A", 1}));
        },
        "{CLICK serie}{ENTER}1{ENTER}{CTRL+F2}{CLICK Si}", "{ESC}"});
  // The whole table has to be empty, not just free of a row for this document.
  EXPECT_FALSE(books().exists(schema::cambiar));
  EXPECT_THAT(BooksChecker(books()).violations(), IsEmpty());
}

TEST_P(LocalDocumentScreen, ARepostThatCannotBeDoneOnLeavingSaysSoAndStaysDue) {
  const Decimal before = stock_of_a1();
  // Another process keeps the books busy for longer than a save waits.
  const auto other = Database::open(s.data_folder, schema::all_tables());
  // In SQLite this takes the write lock at once, before anything is written, so the re-post finds
  // the books busy. The line of 5 is already saved by then.
  const auto keep_busy = [&] { ASSERT_TRUE(other->connection().run("BEGIN IMMEDIATE")); };
  // {ESC} tries the re-post, which fails with the message that the file is in use, and the screen
  // asks whether to leave all the same. The lock is released while that question is up, and
  // answering Si still does not try again: the mark stays and the stock is as before.
  const Messages said =
      type({new_document(), new_line("5"), keep_busy, "{ESC}",
            [&] { static_cast<void>(other->connection().rollback()); }, "{CLICK Si}"});
  EXPECT_THAT(said, ElementsAre("¿Salvar esta línea?", std::string(kFileInUse),
                                "El documento queda sin recalcular hasta que se vuelva a abrir o "
                                "se entre de nuevo en la empresa. ¿Salir?"));
  EXPECT_TRUE(posting_due(s, headers(), {"A", 1}));
  EXPECT_EQ(stock_of_a1(), before);
}

// Local storage only, as the tests look at the mark that a save leaves there, so the name of the
// program is enough to tell the cases apart.
INSTANTIATE_TEST_SUITE_P(, LocalDocumentScreen,
                         testing::Values(Where{"entradas", StorageMode::local},
                                         Where{"albpro", StorageMode::local}),
                         [](const testing::TestParamInfo<Where>& where) {
                           return std::string(where.param.program);
                         });

}  // namespace
}  // namespace compras::test
