/*
 * Starts the whole application on a scratch data folder and checks what it says and leaves behind.
 * The tests first put something in that folder, such as mistyped files, a configuration or
 * unfinished postings, then open the storage and run the application on the stage until {ESC}
 * closes the main menu. The messages of the start are collected during that run, and files and
 * books are examined afterwards. The last test stops earlier, at the reading of the arguments.
 */
#include "host/application.h"

#include <gmock/gmock.h>

#include "albpro/note_rules.h"
#include "context/config.h"
#include "document/document_store.h"
#include "entradas/invoice_rules.h"
#include "platform/os/atomic_file.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/ui/qt/on_screen.h"
#include "schema/administration.h"
#include "schema/stock.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/document_of_p1.h"
#include "support/scratch_folder.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(Application, AMistypedInstallationFileIsNamedAndTheApplicationOpensWithoutIt) {
  const ScratchFolder folder;
  // A number column typed as text, in the main menu's extensions and in the formats' list.
  const auto menu0 = folder / "ext" / "MENU0.ddd";
  // The columns are declared without a type, and «uno» stands where a number is expected. The
  // first row is sound and the second is not, so the message must name record 2, counting from 1.
  write_dbf(menu0, {{{"titulo"}, {"mensaje"}, {"tipo_ac"}, {"comando"}},
                    {{"\\<Facturas"s, ""s, "1"s, "entradas"s}, {"Otra"s, ""s, "uno"s, "albpro"s}}});
  const auto form_lin = folder / "formatos" / "form_lin.cff";
  write_dbf(form_lin, {{{"formato"}, {"numero"}, {"descrip"}, {"defecto", ColumnType::logical}},
                       {{"impent"s, "uno"s, "Factura"s, true}}});
  const Options options{.datos = folder.path(), .demo = true};
  Storage storage = open_storage(options);
  Stage stage;
  const Messages said = stage.play(
      {[&] {
         EXPECT_EQ(stage.title(), "MENÚ PRINCIPAL");
         // The check runs while the main menu is on top, which proves both that the start went on
         // and that the faulty entry is absent.
         EXPECT_FALSE(ui::find_menu_bar(ui::window_on_top(stage.desktop.shell()), "Otra"));
       },
       "{ESC}"},
      [&] { run_application(options, storage, stage.desktop); });
  // The order matters to ElementsAre: the formats are reported before the menu. Each message gives
  // the file, record, field and offending text, then after the slash what the application goes
  // without.
  EXPECT_THAT(said, testing::ElementsAre(
                        "Fichero " + form_lin.string() +
                            ": en el registro 1, el campo numero: «uno» no es un número / No se "
                            "han añadido los formatos de impresión",
                        "Fichero " + menu0.string() +
                            ": en el registro 2, el campo tipo_ac: «uno» no es un número / No se "
                            "muestran sus extensiones"));
  // The list of formats is left as it was.
  EXPECT_EQ(read_dbf(form_lin).rows.size(), 1U);
}

TEST(Application, AFolderOfFormatsThatIsMissingIsNamedAndNotMade) {
  const ScratchFolder folder;
  // The configured path is relative and is taken from the data folder, so the message must show it
  // in full, as folder/otros/formatos.
  replace_file(folder / kConfigFile, "SYS_FORMATOS=otros/formatos\n");
  const Options options{.datos = folder.path(), .demo = true};
  Storage storage = open_storage(options);
  Stage stage;
  const Messages said =
      stage.play({"{ESC}"}, [&] { run_application(options, storage, stage.desktop); });
  const auto named = folder / "otros/formatos";
  EXPECT_THAT(said, testing::ElementsAre("No existe la carpeta de formatos " + named.string() +
                                         ", que indica SYS_FORMATOS en compras.ini / No se podrá "
                                         "imprimir hasta que exista"));
  // Neither the named folder nor the usual one may appear: creating an empty folder would hide the
  // mistake in the configuration.
  EXPECT_FALSE(std::filesystem::exists(named));
  EXPECT_FALSE(std::filesystem::exists(folder / "formatos"));
}

TEST(Application, TheStartRepostsWhatTheBooksHoldAsDueInItsCompany) {
  using namespace schema;
  const ScratchFolder folder;
  const Options options{.datos = folder.path(), .demo = true};
  Storage storage = open_storage(options);
  Database& db = *storage.tables;
  // A lambda because the stock is read twice, before the lines are saved and after the start.
  const auto stock_of_a1 = [&] {
    return db.sum(exist.stock, exist.raiz == "A1" && exist.almacen == "1");
  };
  const Decimal before = stock_of_a1();
  {
    // An invoice and a note, each with a line of 10 A1 saved, and left before their re-posts.
    Session clerk(db);
    // The clerk's session ends with this block, so the application starts with nobody else at work
    // and only what the tables hold.
    start_session(clerk, folder.path());
    for (const DocumentRules* rules : {&entradas::invoice_rules(), &albpro::note_rules()}) {
      Header header = document_of_p1(rules->about.kind);
      Line line = line_of_a1(10);
      // save_line alone leaves the posting pending as a row in cambiar. The count of 2 below makes
      // sure there really is something to repost, or the test could pass without work done.
      ASSERT_TRUE(DocumentStore(clerk, *rules).save_line(header, line)) << clerk.m_error;
    }
  }
  ASSERT_EQ(db.count(cambiar), 2);
  Stage stage;
  const Messages said =
      stage.play({"{ESC}"}, [&] { run_application(options, storage, stage.desktop); });
  EXPECT_THAT(said, IsEmpty());
  EXPECT_FALSE(db.exists(cambiar));
  // Two documents of 10 units each add 20. A posting done twice or skipped would give another
  // figure, and the checker then goes over the rest of the books.
  EXPECT_EQ(stock_of_a1(), before + 20);
  EXPECT_THAT(BooksChecker(db).violations(), IsEmpty());
}

TEST(Application, ADataFolderThatIsNoPathIsRefusedWithWhatToGive) {
  // An empty string that owns its terminator gives a valid char pointer to nothing, which is what
  // a shell passes for an empty pair of quotes.
  std::string empty;
  std::vector<char*> arguments{const_cast<char*>("--datos"), empty.data()};
  try {
    parse_options(arguments);
    // Reached only if parse_options returns normally; without it, an accepted empty folder would
    // let the test pass.
    ADD_FAILURE() << "taken";
  } catch (const StartError& error) {
    EXPECT_STREQ(error.what(),
                 "«» no sirve como carpeta de datos: indique tras --datos la carpeta que guarda "
                 "datos.db");
  }
}

}  // namespace
}  // namespace compras::test
