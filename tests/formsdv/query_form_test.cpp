/*
 * Drives FrmDaPConsXX forms over stored queries that the tests themselves offer, and looks at what
 * comes out: rows, dbf and text files, messages, the displayed currency. A test builds a form with
 * its query text and parameters, then either asks it for its view directly or runs it under a
 * scripted stage that clicks its buttons and collects the messages said. Files go to a scratch
 * folder and are read back after the run. The script has to end by leaving the form with {ESC},
 * since the checks on files and messages come after run() returns.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <QAction>
#include <QToolBar>

#include "formsdv/query/frmdapconsxx.h"
#include "formsdv/query/tbrprint.h"
#include "schema/parties.h"
#include "support/both_modes.h"
#include "support/dbf_tool.h"

namespace compras::test {
namespace {

using namespace schema;
using forms::FrmDaPConsXX;
using forms::QueryParameter;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The first number that a test's forms take; form() counts up from it, so the second form of a
// test is stored as 91.
constexpr Int kQuery = 90;

// The session s, the stage and the books come from the base, so the same test bodies run in
// whichever storage mode the suite is instantiated with.
struct QueryForm : InBothModes {
  /// A form over a stored query of those parameters.
  std::unique_ptr<FrmDaPConsXX> form(std::string_view orden0,
                                     std::vector<QueryParameter> parameters,
                                     std::string cDir = "proveedo") {
    // A fresh number for each form keeps the loops below from offering two different queries under
    // one number. The parameters are not stored with the query text: they travel in the arguments
    // of create().
    const Int numero = kQuery + forms_made++;
    EXPECT_TRUE(forms::offer_stored_query(s, numero, "Prueba", orden0));
    // The two pairs are the formats that the form's combo offers, by key: 1 is Uno and 2 is Dos.
    // The last test relies on those keys.
    return FrmDaPConsXX::create(
        app, {numero, "Prueba", std::move(cDir), {{1, "Uno"}, {2, "Dos"}}, std::move(parameters)});
  }

  // Puts the value into the field without any keystroke, so blanks reach the form just as given.
  // An input that is not a Field makes the cast to a reference throw std::bad_cast, which fails
  // the test.
  static void type(FrmDaPConsXX& query, const char* input, Value value) {
    dynamic_cast<forms::Field&>(*query.find(input)).set_value(std::move(value));
  }

  /// The suppliers that the query gives.
  static std::vector<std::string> codes(FrmDaPConsXX& query) {
    // A view that could not be made and a view without rows both end as an empty list, so a caller
    // that must tell them apart also checks the messages. The code has to be the first column of
    // the query.
    std::vector<std::string> found;
    if (const auto rows = query.crea_vista()) {
      for (const Values& row : rows->rows) found.push_back(as<std::string>(row[0]));
    }
    return found;
  }

  // Reads the file with the external tool instead of the program's own reader, so a mistake shared
  // by writer and reader cannot hide. print ends each row with a newline, hence "P1\n" for a
  // single supplier.
  std::string dbf_codes(const std::string& name) {
    return run_dbf_tool(out.path(),
                        fmt::format("for row in rows('{}'): print(row[0].strip())", name));
  }

  // The name typed is a full path into the scratch folder, which makes the result independent of
  // the directory in which the tests run.
  std::string to_dbf(const std::string& name) const {
    return "{CLICK Cmdbotonpq5}" + (out.path() / name).string() + "{ENTER}";
  }

  // Built from the session of the base class, which the language constructs before this member.
  forms::App app{s};
  ScratchFolder out;
  Int forms_made = 0;
};

// The company is not among the parameters that the tests pass: the form fills ?empresa_actual by
// itself, and ww1 comes from the input of that name.
constexpr std::string_view kByCode =
    "SELECT codigo, nombre FROM proveedo WHERE empresa = ?empresa_actual AND codigo = ?ww1";

TEST_P(QueryForm, EveryDestinationRunsTheQueryAnewWithTheTypedValues) {
  auto query = form(kByCode, {{"ww1", "Proveedor:", 'C', 10, "P1"}});
  // {HOME}{SHIFT+END} selects the old P1 so that P2 replaces it, and {TAB} leaves the input before
  // the next destination is clicked. Both files come from one run of the form, so a result kept
  // from the first click would put P1 in the second file too.
  EXPECT_THAT(stage.play(to_dbf("uno.dbf") + "{CLICK ww1}{HOME}{SHIFT+END}P2{TAB}" +
                             to_dbf("dos.dbf") + "{ESC}",
                         [&] { query->run(); }),
              IsEmpty());
  EXPECT_EQ(dbf_codes("uno.dbf"), "P1\n");
  EXPECT_EQ(dbf_codes("dos.dbf"), "P2\n");
}

TEST_P(QueryForm, AnEmptyResultIsRefusedAndNothingIsWritten) {
  // The six buttons are tried one by one, each on a new form. The doubled braces are fmt's escape:
  // for button 3 the script starts with {CLICK Cmdbotonpq3}.
  for (int button = 1; button <= 6; ++button) {
    auto query = form(kByCode, {{"ww1", "Proveedor:", 'C', 10, "NADIE"}});
    EXPECT_THAT(
        stage.play(fmt::format("{{CLICK Cmdbotonpq{}}}", button) + "{ESC}", [&] { query->run(); }),
        ElementsAre("No se han Encontrado Registros."))
        << button;
  }
  // Two places are looked at: the scratch folder, where the other tests send their files, and the
  // listados folder under the data folder, which must not even have been created.
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  EXPECT_FALSE(std::filesystem::exists(s.data_folder / "listados"));
}

TEST_P(QueryForm, EachPlaceholderTakesItsOwnVariableWithoutBlanksAround) {
  // One name is the beginning of the other. Replacing ?ww1 as plain text would also hit ?ww10 and
  // leave a stray 0 behind the value, so the names must be matched whole.
  auto query = form(
      "SELECT codigo FROM proveedo WHERE empresa = ?empresa_actual\n"
      "  AND (codigo = ?ww1 OR codigo = ?ww10) ORDER BY codigo",
      {{"ww1", "Uno:", 'C', 10}, {"ww10", "Diez:", 'C', 10}});
  // The code is stored as P3, and the row is found only if the blanks on both sides are taken off
  // before the comparison.
  type(*query, "ww1", "  P3 ");
  type(*query, "ww10", "P1");
  EXPECT_THAT(codes(*query), ElementsAre("P1", "P3"));
}

// A column that the selection renames keeps its field's width in the text file; an expression
// has the width of its values.
TEST_P(QueryForm, ARenamedColumnKeepsItsFieldsWidth) {
  // Four columns cover the cases: clave and otra are the bare field under new names, so P1 is
  // filled up to 10 places in both; grito and texto are expressions, so they take just the length
  // of their text, which for texto is the 2 places of P1.
  auto query = form(
      "SELECT p.codigo AS clave, p.codigo || ' ' || p.nombre AS grito,\n"
      "  CAST(p.codigo AS TEXT) AS texto, p.codigo AS otra\n"
      "FROM proveedo p WHERE p.empresa = ?empresa_actual AND p.codigo = 'P1'",
      {});
  const auto file = out.path() / "uno.txt";
  EXPECT_THAT(
      stage.play("{CLICK Cmdbotonpq6}" + file.string() + "{ENTER}{ESC}", [&] { query->run(); }),
      IsEmpty());
  // The literal is split after \xCD because a hexadecimal escape swallows every hex digit that
  // follows it, and the next letter, A, is one. The file holds a single byte there, not a UTF-8
  // pair.
  EXPECT_EQ(read_file(file),
            "P1        P1 FERRETER\xCD"
            "A INDUSTRIAL DEL NORTE, S.A.P1P1        \r\n");
}

TEST_P(QueryForm, AStoredQueryMayOnlyRead) {
  // The second text begins with a valid SELECT and hides the deletion behind a semicolon, so
  // judging a query by its first word would let it through.
  for (const std::string_view orden0 :
       {"DELETE FROM proveedo WHERE empresa = ?empresa_actual",
        "SELECT codigo FROM proveedo; DELETE FROM proveedo",
        "UPDATE proveedo SET nombre = 'X' WHERE empresa = ?empresa_actual"}) {
    auto query = form(orden0, {});
    // Storing such a text succeeds, as form() expects; the refusal comes when the query is run.
    // The inner check therefore sits inside the stage, which catches the message.
    EXPECT_THAT(stage.play("", [&] { EXPECT_THAT(codes(*query), IsEmpty()); }),
                ElementsAre(HasSubstr("no se ha podido ejecutar")))
        << orden0;
  }
  // A message alone would not prove that nothing was written, so the suppliers are counted as
  // well: none is renamed and all 4 remain.
  EXPECT_EQ(books().count(proveedo, proveedo.nombre == "X"), 0);
  EXPECT_EQ(books().count(proveedo), 4);
}

TEST_P(QueryForm, AFormatFolderMustBeAPlainName) {
  // One name climbs out of its parent, one goes down a level and one is absolute. Joined to a base
  // path, /tmp would replace that base altogether, as std::filesystem does with absolute paths.
  for (const char* folder : {"../../etc", "a/b", "/tmp"}) {
    auto query = form(kByCode, {{"ww1", "Proveedor:", 'C', 10, "P1"}}, folder);
    EXPECT_THAT(stage.play("{CLICK Cmdbotonpq2}{ESC}", [&] { query->run(); }),
                ElementsAre(HasSubstr("no es una carpeta de formatos")))
        << folder;
  }
  EXPECT_FALSE(std::filesystem::exists(s.data_folder / "listados"));
}

TEST_P(QueryForm, InputsStartFromTheirDefaultsAndUnknownTypesAreRefused) {
  // The defaults are texts that the type letter turns into values. A logical is true for .T. but
  // not for a bare T; a date needs slashes, so 31/12/99 gives 31 December 1999 while 31-12-99
  // leaves the date empty. The query uses ww1 alone, which does no harm here because it is not
  // run.
  auto query = form(kByCode, {{"ww1", "Sí:", 'L', 1, ".T."},
                              {"ww2", "No:", 'L', 1, "T"},
                              {"ww3", "Fecha:", 'D', 10, "31/12/99"},
                              {"ww4", "Mal:", 'D', 10, "31-12-99"},
                              {"ww5", "Número:", 'N', 10, "12.5"},
                              {"ww6", "Entero:", 'I', 4, "7"}});
  const auto value = [&](const char* input) {
    return dynamic_cast<forms::Field&>(*query->find(input)).value();
  };
  EXPECT_EQ(value("ww1"), Value(true));
  EXPECT_EQ(value("ww2"), Value(false));
  EXPECT_EQ(value("ww3"), Value(Date(1999, 12, 31)));
  EXPECT_EQ(value("ww4"), Value(Date()));
  EXPECT_EQ(value("ww5"), Value(12.5_d));
  EXPECT_EQ(value("ww6"), Value(Int{7}));

  // The form is created inside the stage because the message is said during creation. An unknown
  // type yields no form at all, so a caller of create() must be ready for null.
  EXPECT_THAT(stage.play("",
                         [&] {
                           EXPECT_EQ(form(kByCode, {{"ww1", "Raro:", 'X', 1}}), nullptr);
                         }),
              ElementsAre("El Tipo de Datos no está Contemplado."));
}

// The print toolbar's currency button turns the form's, and shows the currency that the form
// gives, also when the form did not start in pesetas.
TEST_P(QueryForm, ThePrintToolbarShowsTheFormsCurrency) {
  auto query = form(kByCode, {{"ww1", "Proveedor:", 'C', 10, "P1"}});
  // Moves the form off pesetas before the toolbar exists. The first press then lights Chkmo, the
  // step that follows euros, so the toolbar goes on from the form's currency and not from a start
  // of its own.
  query->bmon2 = 2;
  query->m_mon();
  forms::TbrPrint bar(app);
  std::vector<std::string> shown;
  // The names of all lit indicators are joined, so two lit at once would read chkptachkeuro and
  // fail the comparison, as would none lit.
  const auto press = [&] {
    bar.member("Cmdbhgrl4")->action->trigger();
    EXPECT_EQ(bar.sy_m_act, query->sy_m_act);
    std::string lit;
    for (const char* indicator : {"chkpta", "chkeuro", "Chkmo"}) {
      if (bar.member(indicator)->action->isChecked()) lit += indicator;
    }
    shown.push_back(lit);
  };
  stage.play({press, press, press, "{ESC}"}, [&] { query->run(); });
  EXPECT_THAT(shown, ElementsAre("Chkmo", "chkpta", "chkeuro"));
}

// The toolbar that the form docks above its controls presses the form's own buttons: its
// currency follows either switch, and each of its destinations runs the query anew.
TEST_P(QueryForm, ItsDockedPrintToolbarActsOnIt) {
  // Unlike the toolbar of the previous test, this one belongs to the form and is obtained from it,
  // so it must not be used after the form is gone.
  auto query = form(kByCode, {{"ww1", "Proveedor:", 'C', 10, "P1"}});
  forms::TbrPrint& bar = query->print_bar();
  const auto lit = [&] {
    std::string shown;
    for (const char* indicator : {"chkpta", "chkeuro", "Chkmo"}) {
      if (bar.member(indicator)->action->isChecked()) shown += indicator;
    }
    return shown;
  };
  std::vector<std::string> shown;
  // Run as a step between clicks, this compares toolbar and form at that moment and records the
  // lit indicator, which shows whether a click on one side has reached the other.
  const auto note = [&] {
    EXPECT_EQ(bar.sy_m_act, query->sy_m_act);
    shown.push_back(lit());
  };
  const auto by_bar = [&](const char* name) { return fmt::format("{{CLICK tbrPrint.{}}}", name); };
  EXPECT_THAT(
      stage.play({[&] {
                    // The layout can be checked only while the form is shown, hence as the first
                    // step of the script and not before run().
                    const QWidget& strip = bar.bar();
                    EXPECT_EQ(strip.window(), &query->widget());
                    EXPECT_TRUE(strip.isVisible());
                    EXPECT_LE(strip.geometry().bottom(), query->canvas().geometry().top());
                  },
                  note, by_bar("Cmdbhgrl4"), note, "{CLICK Cmdbhgrl4}", note, by_bar("Cmdbhgrl4"),
                  note, by_bar("Cmdbhgrl7") + (out.path() / "uno.dbf").string() + "{ENTER}",
                  "{CLICK ww1}{HOME}{SHIFT+END}P2{TAB}",
                  by_bar("Cmdbhgrl7") + (out.path() / "dos.dbf").string() + "{ENTER}", "{ESC}"},
                 [&] { query->run(); }),
      IsEmpty());
  // The clicks alternate: the toolbar takes pesetas to euros, the form's own button goes on to the
  // third currency, and the toolbar closes the round.
  EXPECT_THAT(shown, ElementsAre("chkpta", "chkeuro", "Chkmo", "chkpta"));
  EXPECT_EQ(dbf_codes("uno.dbf"), "P1\n");
  EXPECT_EQ(dbf_codes("dos.dbf"), "P2\n");
}

TEST_P(QueryForm, TheCurrencyGoesRoundFromPesetasAndTheFormatFollowsTheChoice) {
  auto query = form(kByCode, {{"ww1", "Proveedor:", 'C', 10, "P1"}});
  EXPECT_EQ(query->sy_m_act, DisplayCurrency::pesetas);
  std::vector<DisplayCurrency> shown;
  // Each click is followed by a step that reads the currency, because the value after the last
  // click would not show the order of the round.
  stage.play({"{CLICK Cmdbhgrl4}", [&] { shown.push_back(query->sy_m_act); }, "{CLICK Cmdbhgrl4}",
              [&] { shown.push_back(query->sy_m_act); }, "{CLICK Cmdbhgrl4}",
              [&] {
                shown.push_back(query->sy_m_act);
                EXPECT_TRUE(stage.enabled("chkpta"));
              },
              "{ESC}"},
             [&] { query->run(); });
  EXPECT_THAT(shown,
              ElementsAre(DisplayCurrency::euros, DisplayCurrency::own, DisplayCurrency::pesetas));

  // The last part of the path is the key of the chosen format, not its title: 1 for Uno at the
  // start, and 2 once the combo is set to Dos.
  EXPECT_EQ(query->cFormato().filename(), "1");
  dynamic_cast<forms::Field&>(*query->find("Combo_busca1")).set_value(Int{2});
  EXPECT_EQ(query->cFormato().filename(), "2");
}

// Without this line GoogleTest would have no parameter values for the TEST_P bodies and none of
// them would run. mode_name makes the mode readable in the test's name.
INSTANTIATE_TEST_SUITE_P(, QueryForm, kBothModes, mode_name);

}  // namespace
}  // namespace compras::test
