/*
 * Drives two finders by keys and checks the rows they show, the answer they give and where they
 * leave the caller's cursor. One browses a cursor with columns picked by field number; the other
 * is set up by a row of the search file. Tests run both on local tables and against a server,
 * where the session holds only the records already read, so some read suppliers first. A test that
 * needs another search writes the file before creating the finder, and creation runs inside the
 * stage's play where its messages are to be checked.
 */
#include <gmock/gmock.h>

#include "formsdv/finders/findjksc.h"
#include "formsdv/finders/findnuevo.h"
#include "formsdv/finders/search.h"
#include "schema/administration.h"
#include "schema/articles.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "session/lookups.h"
#include "support/both_modes.h"

namespace compras::test {
namespace {

using namespace schema;
using forms::FindJksc;
using forms::FindNuevo;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The session, the stage and the helpers that add records come from the base class, which is built
// before app, so app can take the session in its initialiser.
struct Finders : InBothModes {
  /// The titles of the grid's columns.
  static std::vector<std::string> titles(const forms::Finder& finder) {
    std::vector<std::string> shown;
    for (const forms::GridColumn* column : finder.grid.columns())
      shown.push_back(column->caption());
    return shown;
  }

  /// The finder's answer to the keys.
  std::string found(const Values& keys, const std::string& script, Cursor* vuelta = nullptr) {
    auto finder = FindNuevo::create(app, {"ARTICULO", vuelta, "", keys});
    std::string answer = "sin finder";
    if (!finder) return answer;
    EXPECT_THAT(
        stage.play(
            script,
            [&] { answer = finder->run() ? as<std::string>(finder->uRetVal) : "cancelado"; }),
        IsEmpty());
    return answer;
  }

  /// The search file with one of its cells changed.
  void spoil(std::string_view fichero, std::string_view column, std::string value) {
    // Starts from the standard searches and not from the file on disk, so a second call undoes the
    // first and only one column is wrong at a time. The column must exist, as the result of
    // looking it up is used unchecked.
    DbfTable file = forms::standard_searches();
    for (Values& row : file.rows) {
      if (as<std::string>(file.cell(row, "fichero")) == fichero) {
        row[*find_column(file.columns, column)] = std::move(value);
      }
    }
    write_dbf(app.cSys_DirComun / forms::kSearchesFile, file);
  }

  /// Puts the suppliers in the session's tables, which on a server only hold what has been read.
  void read_suppliers(std::initializer_list<const char*> codes) {
    for (const char* code : codes)
      ASSERT_EQ(look_up(s, proveedo, {std::string(code)}), Lookup::found);
  }

  forms::App app{s};
};

TEST_P(Finders, TheSimpleFinderShowsTheFieldsByNumberAndAnswersTheChosenRecord) {
  read_suppliers({"P1", "P2", "P3", "P4"});
  Cursor& suppliers = s.cursor(proveedo);
  // The caller's order is set to one that the finder does not use, so that the last check can tell
  // whether it was put back.
  suppliers.set_order(&proveedo.by_nombre);
  ASSERT_TRUE(suppliers.find(proveedo.codigo == "P2"));
  const RecordId p2 = suppliers.record();
  const ColumnList& fields = proveedo.columns();
  // Field numbers count from 1 and the list from 0, so number 2 is fields[1].
  const auto name = [&](int number) { return fields[number - 1].get().name(); };

  // Without commas each digit is a field number: 2345 gives fields 2, 3, 4 and 5.
  const auto digits = FindJksc::create(app, {&suppliers, 0, 4, "2345", "codigo"});
  EXPECT_THAT(titles(*digits), ElementsAre(name(2), name(3), name(4), name(5)));
  // With a comma the numbers may have more than one digit: 12,3 gives field 12 and then field 3,
  // in the order written.
  const auto commas = FindJksc::create(app, {&suppliers, 0, 0, "12,3", "codigo"});
  EXPECT_THAT(titles(*commas), ElementsAre(name(12), name(3)));

  stage.play("{DOWN}{ENTER}", [&] { commas->run(); });
  // No starting record was passed, so the finder took the one that the cursor was on, P2. Down and
  // Enter then leave the cursor on P3, and the answer is that record's number.
  EXPECT_EQ(commas->nRegInic, p2);
  EXPECT_EQ(commas->uRetVal, Value(suppliers.record()));
  EXPECT_EQ(suppliers[proveedo.codigo], "P3");

  const auto cancelled = FindJksc::create(app, {&suppliers, p2, 2, "23", "codigo"});
  stage.play("{DOWN}{ESC}", [&] { cancelled->run(); });
  // Cancelling answers record 0, so a caller can tell it from a chosen record.
  EXPECT_EQ(cancelled->uRetVal, Value(RecordId{0}));
  // The finder searches in an order of its own, and leaves the caller's as it was.
  EXPECT_EQ(suppliers.order(), &proveedo.by_nombre);
}

TEST_P(Finders, TheSimpleFinderNeedsATableAndSaysWhenItHasNoColumnCount) {
  EXPECT_THAT(stage.play("", [&] { EXPECT_EQ(FindJksc::create(app, {}), nullptr); }),
              ElementsAre("No se ha especificado una tabla"));
  std::unique_ptr<FindJksc> finder;
  EXPECT_THAT(stage.play("",
                         [&] {
                           // With neither a column count nor a list of fields the finder complains
                           // but is still made, and it shows the whole of the table's columns.
                           finder = FindJksc::create(app, {&s.cursor(familia), 0, 0, "", ""});
                         }),
              ElementsAre("No se han pasado el número de columnas"));
  EXPECT_EQ(finder->grid.columns().size(), familia.columns().size());
}

TEST_P(Finders, EveryStandardSearchIsSound) {
  const DbfTable standard = forms::standard_searches();
  // The rows belong to the named table above, which must stay alive while the loop reads them. A
  // search that cannot be used would come back null or raise a message, and its name is added to
  // the first failure.
  for (const Values& row : standard.rows) {
    const auto name = as<std::string>(standard.cell(row, "fichero"));
    EXPECT_THAT(stage.play("", [&] { EXPECT_TRUE(forms::find_search(app, name)) << name; }),
                IsEmpty());
  }
}

TEST_P(Finders, TheConfigurableFinderListsTheRowsFromTheTypedKeys) {
  // There is a 4 and a 6 but no 5, so the keys R and 5 typed below fall between two rows and the
  // finder has to settle on the next one, 6.
  for (const char* talla : {"4", "6"}) add(articulo, {articulo.raiz = "R", articulo.talla = talla});
  auto finder =
      FindNuevo::create(app, {"ARTICULO", nullptr, "", {std::string("R"), std::string("5")}});
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(finder->txtCampo.size(), 2U);
  EXPECT_EQ(finder->find("txtCampo3"), nullptr);
  // There is one box for each of the two keys. The second starts half of the usable width further
  // on: 15 + (720 - 40) / 2 = 355.
  EXPECT_EQ(finder->txtCampo[1]->bounds().left, 15 + (720 - 40) / 2);
  stage.play({[&] {
                const std::vector<std::string> rows = stage.rows("myGrid");
                ASSERT_FALSE(rows.empty());
                // The server sends the rows from the keys on; locally the grid scrolls back too.
                if (s.server_mode()) {
                  EXPECT_THAT(rows.front(), HasSubstr("R|6"));
                  EXPECT_THAT(rows, testing::Not(testing::Contains(HasSubstr("R|4"))));
                }
              },
              "{ENTER}"},
             [&] { finder->run(); });
  // The answer is the key with its first part padded to its full width: R and 15 blanks make 16
  // characters, and the 6 follows. Enter without moving takes the same row in both modes.
  EXPECT_EQ(finder->uRetVal, Value("R" + std::string(15, ' ') + "6"));
}

TEST_P(Finders, AChosenRowIsHandedBackByItsKeyAndACancelledOneLeavesTheTableAlone) {
  // Only P1 is read beforehand, so on a server the P3 chosen later is not yet in the session's
  // table.
  read_suppliers({"P1"});
  Cursor& suppliers = s.cursor(proveedo);
  ASSERT_TRUE(suppliers.find(proveedo.codigo == "P1"));
  const std::string p1 = suppliers[proveedo.nombre];
  // Opens the finder on the key P3 with the caller's cursor as the one to hand the row back to,
  // and destroys it before the caller looks at the cursor.
  const auto choose = [&](const std::string& script) {
    auto finder = FindNuevo::create(app, {"PROVEEDO", &suppliers, "", {std::string("P3")}});
    stage.play(script, [&] { finder->run(); });
    finder->destroy();
  };
  choose("{ESC}");
  EXPECT_EQ(suppliers[proveedo.codigo], "P1");

  choose("{ENTER}");
  EXPECT_EQ(suppliers[proveedo.codigo], "P3");
  // Goes back to P1 to see that its name is still its own: P3 must have arrived as a row of its
  // own and not in place of the current one.
  ASSERT_TRUE(suppliers.find(proveedo.codigo == "P1"));
  EXPECT_EQ(suppliers[proveedo.nombre], p1) << "the row that was current is not written over";

  // Past the last row there is no current record, and the chosen one must be handed back all the
  // same. The count shows that choosing P3 twice adds no second P3 to the database.
  suppliers.go_to_end();
  choose("{ENTER}");
  EXPECT_EQ(suppliers[proveedo.codigo], "P3");
  EXPECT_EQ(s.db.count(proveedo, proveedo.codigo == "P3"), 1);
}

TEST_P(Finders, LocallyCodeTablesShowBlankCodesAndCompaniesFromZAreNeverShown) {
  add(familia, {familia.codigo = "", familia.nombre = "Sin familia"});
  add(familia, {familia.codigo = "F1", familia.nombre = "Primera"});
  books().insert(empresa, {empresa.empresa = "Z001", empresa.nombre = "Pruebas"});
  books().insert(empresa, {empresa.empresa = "0002", empresa.nombre = "Segunda"});
  DbfTable file = forms::standard_searches();
  // Copying an existing row gives the new one a cell for each column, and those not set below keep
  // the values of the first search.
  file.rows.push_back(file.rows.front());
  // Taken after the push, which may move the rows and would leave an earlier reference dangling.
  Values& row = file.rows.back();
  const auto set = [&](std::string_view column, std::string value) {
    row[*find_column(file.columns, column)] = std::move(value);
  };
  set("fichero", "EMPRESA");
  set("fich_ida", "empresa");
  set("tagida", "empresa");
  set("campo1", "empresa");
  set("setkey", "NOKEY");
  set("fempresa", "empresa < 'Z'");
  set("exp_ida", "cParametro1");
  set("exp_vuelta", "empresa");
  set("camposgrid", "empresa;nombre;");
  // Under the condition empresa < 'Z' the code 0002 passes, while Z001 does not, because it begins
  // with Z and is longer.
  write_dbf(app.cSys_DirComun / forms::kSearchesFile, file);

  // The blank key starts the list at its beginning, where the family without a code stands.
  auto families = FindNuevo::create(app, {"FAMILIA", nullptr, "", {std::string()}});
  auto companies = FindNuevo::create(app, {"EMPRESA", nullptr, "", {std::string()}});
  stage.play(
      {[&] { EXPECT_THAT(stage.rows("myGrid"), testing::Contains(HasSubstr("Sin familia"))); },
       "{ESC}"},
      [&] { families->run(); });
  stage.play({[&] {
                EXPECT_THAT(stage.rows("myGrid"), testing::Contains(HasSubstr("Segunda")));
                EXPECT_THAT(stage.rows("myGrid"),
                            testing::Not(testing::Contains(HasSubstr("Z001"))));
              },
              "{ESC}"},
             [&] { companies->run(); });
}

TEST_P(Finders, ASearchNamingWhatIsNoRealTableColumnOrIndexIsRefused) {
  // Three of the values begin with a real name and go on with SQL, and tagida adds a sort
  // direction to one, so a check that looked only at the start would let them through.
  const std::pair<const char*, const char*> spoilt[] = {
      {"fich_ida", "proveedo; DELETE FROM proveedo"},
      {"tagida", "codigo desc"},
      {"campo1", "codigo) OR (1=1"},
      {"camposgrid", "codigo;(SELECT clave_hash FROM usuario);"},
  };
  for (const auto& [column, value] : spoilt) {
    // The file is written anew before each creation, so the refusal can only come from the column
    // named in this round.
    spoil("PROVEEDO", column, value);
    EXPECT_THAT(stage.play("",
                           [&] {
                             EXPECT_EQ(
                                 FindNuevo::create(app, {"PROVEEDO", nullptr, "", {std::string()}}),
                                 nullptr);
                           }),
                ElementsAre(HasSubstr("no es una tabla, campo o índice")))
        << column;
  }
  // A name that has no row in the file gets a message of its own, different from that of a row
  // with a bad cell.
  EXPECT_THAT(stage.play("",
                         [&] {
                           FindNuevo::create(app, {"NADA", nullptr, "", {std::string()}});
                         }),
              ElementsAre("No se ha encontrado la configuración en BUSC.CFF"));
}

// Runs each test above once for each mode. The prefix is left empty, and mode_name gives the
// ending that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(, Finders, kBothModes, mode_name);

}  // namespace
}  // namespace compras::test
