/*
 * Builds the menu of a screen from the session's rights and from the extension table of the
 * current program, then runs its bars and checks their effects. The fixture sets the program name
 * and the number of extensions, and write_extensions supplies the table that ejec_ext and bmenu
 * read. A NotedScreen records what the menu asks of the screen. The last test checks what closing
 * the tables does to the session's cursors.
 */
#include "screenkit/screen_menu.h"

#include <gmock/gmock.h>

#include "platform/tables/dbf/dbf_table.h"
#include "schema/administration.h"
#include "schema/first_start.h"
#include "support/books.h"
#include "support/noted_screen.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

struct ScreenMenu : testing::Test, Books {
  ScreenMenu() {
    s.desktop = &stage.desktop;
    s.sys_prog = "ENTRADAS";
    s.sys_num_exts = 1;
  }

  // The file is named after s.sys_prog, so the two must stay in step. The values of a row follow
  // the order of the columns: title, message, type and command.
  void write_extensions(const std::vector<Values>& rows) {
    write_dbf(folder.path() / "ext" / "ENTRADAS.ddd",
              {{{"titulo"}, {"mensaje"}, {"tipo_ac", ColumnType::number, 2}, {"comando", {}, 100}},
               rows});
  }

  static std::vector<std::string> captions(const ui::Menu& menu) {
    std::vector<std::string> names;
    for (const ui::MenuPad& pad : menu) names.push_back(pad.caption);
    return names;
  }

  Stage stage;
  NotedScreen screen;
};

TEST_F(ScreenMenu, PrintingNeedsTheRightToListAndObjectBarsCannotBeChosen) {
  ui::Menu menu = bmenu(s, screen);
  EXPECT_THAT(captions(menu), ElementsAre("\\<Archivo", "\\<Edición", "A\\<yuda"));
  ASSERT_EQ(menu[0].bars.front().caption, "\\<Imprimir...");
  menu[0].bars.front().action();
  EXPECT_EQ(screen.asked, "listado ");

  // The menu is built again after the change. Without the right to list, the first pad keeps only
  // its exit bar.
  s.der_consulta = false;
  menu = bmenu(s, screen);
  ASSERT_EQ(menu[0].bars.size(), 1U);
  EXPECT_EQ(menu[0].bars[0].caption, "\\<Salir");

  // The object bars and the special paste are listed and cannot be chosen.
  std::vector<std::string> disabled;
  for (const ui::MenuBar& bar : menu[1].bars) {
    if (!bar.enabled()) disabled.push_back(bar.caption);
  }
  EXPECT_THAT(disabled,
              ElementsAre("Pegado \\<especial...", "I\\<nsertar objeto...", "\\<Objeto...",
                          "C\\<ambiar vínculo...", "Con\\<vertir a estático"));
}

TEST_F(ScreenMenu, TheExtensionPadListsEveryRowAndRunsWhatItsTypeSays) {
  write_extensions({});
  s.sys_num_exts = 0;
  // The extension pad is left out in each of these cases: a count of 0, and a count of 1 with no
  // file to read. Only the three standard pads remain.
  EXPECT_EQ(bmenu(s, screen).size(), 3U);
  s.sys_num_exts = 1;
  std::filesystem::remove_all(folder.path() / "ext");
  EXPECT_EQ(bmenu(s, screen).size(), 3U);

  const auto ran = folder.path() / "ran";
  // Type 1 passes its command to the jump callback and type 2 runs it in the shell, where touch
  // leaves a file as proof. Type 7 is listed too, but its bar must neither jump nor say anything.
  write_extensions({{"\\<Saltar"s, "A otro programa"s, 1_d, "ARTICULO"s},
                    {"Nada"s, ""s, 7_d, "rm -rf /"s},
                    {"\\<Marcar"s, "Deja una marca"s, 2_d, "touch '" + ran.string() + "'"}});
  std::vector<std::string> jumped;
  const auto pad = ejec_ext(s, s.sys_prog, [&](const std::string& to) { jumped.push_back(to); });
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->caption, "¡\\<Mas!");
  ASSERT_EQ(pad->bars.size(), 3U);
  EXPECT_EQ(pad->bars[2].status, "Deja una marca");
  const Messages said = stage.play("", [&] {
    for (const ui::MenuBar& bar : pad->bars) bar.action();
  });
  EXPECT_THAT(said, testing::IsEmpty());
  EXPECT_THAT(jumped, ElementsAre("ARTICULO"));
  EXPECT_TRUE(std::filesystem::exists(ran));
}

TEST_F(ScreenMenu, ACommandThatEndsTheApplicationSignsTheUserOutFirst) {
  using schema::usuario;
  // The user is marked as signed in first, so that the 0 found at the end can only come from
  // signing out.
  db.update(usuario, {usuario.en_uso = true}, usuario.usuario == schema::kFirstUser);
  write_extensions({{"Fin"s, ""s, 3_d, "true"s}});
  const auto pad = ejec_ext(s, s.sys_prog, [](const std::string&) {});
  ASSERT_TRUE(pad);
  // The bar ends the application by throwing, so the sign-out must be stored before the exception
  // leaves the action.
  EXPECT_THROW(pad->bars.at(0).action(), QuitApplication);
  EXPECT_THAT(rows_of(db, {usuario.en_uso}, usuario.usuario == schema::kFirstUser),
              ElementsAre("0"));
}

TEST_F(ScreenMenu, ClosingTheTablesLeavesTheRowsAndForgetsWhereTheCursorsStood) {
  using schema::usuario;
  Cursor& before = s.cursor(usuario);
  ASSERT_TRUE(before.find(usuario.usuario == schema::kFirstUser));
  cierra_t(s);
  // The cursor is asked for again because the tables were closed. It starts at the end, not on the
  // row found before, and the row itself can still be found.
  Cursor& after = s.cursor(usuario);
  EXPECT_TRUE(after.at_end());
  EXPECT_TRUE(after.find(usuario.usuario == schema::kFirstUser));
}

}  // namespace
}  // namespace compras::test
