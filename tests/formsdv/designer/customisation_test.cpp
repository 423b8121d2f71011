// What a stored customisation does at load, and what the designer makes of rows that users have
// edited by hand.

#include <fstream>

#include "designer_fixture.h"
#include "formsdv/designer/user_code.h"
#include "platform/os/file.h"

namespace compras::test {
namespace {

using forms::Customisation;
using forms::ObjectRow;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

constexpr int kSecondFieldLeft = 200;

struct Loading : SupplierDesign {
  // Writes the code file of an object that a user added. The file is named by what follows the
  // "_b" of a button's name: the code of _bprueba is codigo/prueba.prg.
  void code(const std::string& rest, const std::string& text) {
    std::filesystem::create_directories(s.data_folder / "codigo");
    std::ofstream(s.data_folder / "codigo" / (rest + ".prg")) << text;
  }
};

TEST_F(Loading, AButtonsStoredBackgroundOfZeroDoesNotPaintItBlack) {
  ObjectRow button = row("_bsaludar", "commandbutton", "frmproveedo._bsaludar");
  button.caption = "Saludar";
  button.backcolor = 0;
  keep({button});
  open({[&] {
          // Stops this step when the button was not built, since captioned() would give null and
          // the next line reads through it.
          ASSERT_TRUE(captioned("Saludar"));
          EXPECT_NE(captioned("Saludar")->backcolor(), 0);
        },
        "{ESC}"});
}

TEST_F(Loading, TabOrderGoesToWhatTakesTheTabAndTheFormIsNeverHidden) {
  // Builds a row of the supplier form with the given tab index. A text box takes its source from
  // its name without the first three letters, so txtcif is bound to proveedo.cif; a label gets a
  // caption instead.
  const auto with_tab = [](std::string name, std::string class_name, int tabindex) {
    ObjectRow kept = row(name, std::move(class_name), "frmproveedo." + name);
    kept.tabindex = tabindex;
    kept.ctrlsource = kept.class_name == "textbox" ? "proveedo." + name.substr(3) : "";
    kept.caption = kept.class_name == "label" ? "Nombre:" : "";
    return kept;
  };
  ObjectRow form_row = row("frmproveedo", "form", "frmproveedo");
  form_row.bounds = {40, 30, 640, 500};
  // Hidden, disabled and with a tab index of its own: the form must ignore these three and still
  // take the bounds of the same row.
  form_row.visible = form_row.enabled = false;
  form_row.tabindex = 7;
  keep({with_tab("txtnombre", "textbox", 0), with_tab("txtcif", "textbox", 5),
        with_tab("lblnombre", "label", 5), form_row});
  int nombre_index = 0;
  open({[&] {
          // Kept for the second opening, as OTR, who has no table here and so shows the field's
          // own index. The two must be equal, although the 0 in the row does take the field out of
          // the tab stops.
          nombre_index = live("txtnombre").tab_index;
          EXPECT_FALSE(live("txtnombre").tab_stop);
          EXPECT_EQ(live("txtcif").tab_index, 5);
          EXPECT_TRUE(live("txtcif").tab_stop);
          // The label has the same stored index as txtcif, 5, and receives it, but a label does
          // not become a tab stop.
          EXPECT_EQ(live("lblnombre").tab_index, 5);
          EXPECT_FALSE(live("lblnombre").tab_stop);
          EXPECT_TRUE(form().visible());
          EXPECT_TRUE(form().enabled());
          EXPECT_NE(form().tab_index, 7);
          EXPECT_EQ(form().bounds(), (forms::Rect{40, 30, 640, 500}));
        },
        "{ESC}"});
  // A tab index of 0 leaves the field's own.
  open({[&] { EXPECT_EQ(live("txtnombre").tab_index, nombre_index); }, "{ESC}"}, "OTR");
}

TEST_F(Loading, RowsThatCouldReachBeyondTheFormAreSkippedAndTheRestApplies) {
  ObjectRow good = row("_lbueno", "label", "frmproveedo._lbueno");
  good.caption = "Bueno";
  std::vector<ObjectRow> rows{
      row("_b..", "commandbutton", "frmproveedo._b.."),
      row("_b/../../x", "commandbutton", "frmproveedo._b/../../x"),
      // Its code would be the file /x.prg.
      row("_b/x", "commandbutton", "frmproveedo._b/x"),
      row("_q", "QProcess", "frmproveedo._q"),
      row("txtnombre", "textbox", "frmproveedo.txtnombre"),
      // Not one that a user added: it belongs to another form, and would be bound to nothing.
      row("txtdescripcio", "textbox", "frmproveedo.txtdescripcio"),
      good,
  };
  // The four rows that must not be built share one caption, so a single search for "Malo" covers
  // them.
  rows[0].caption = rows[1].caption = rows[2].caption = rows[3].caption = "Malo";
  // A source with more text after a valid column name is refused whole: the field keeps its own
  // proveedo.nombre, not a shortened form of the stored text.
  rows[4].ctrlsource = "proveedo.nombre); borra(";
  rows[4].caption = "";
  keep(rows);
  open({[&] {
          EXPECT_TRUE(captioned("Bueno"));
          EXPECT_FALSE(captioned("Malo"));
          EXPECT_EQ(static_cast<forms::Field&>(live("txtnombre")).ctrlsource, "proveedo.nombre");
          EXPECT_FALSE(form().find("txtdescripcio"));
        },
        "{ESC}"});
}

// Tables that cannot be used whole: damaged, short of a column that would blank a property in
// every object, or copied from another form, whose objects would land on this one's.
std::vector<std::pair<std::string, std::string>> unusable_tables() {
  // Returns pairs of a file's contents and the part of the message that must explain its refusal.
  // The good label _lnota is in the tables built here, so a test can tell whether part of a
  // refused table was applied.
  ObjectRow nota = row("_lnota", "label", "frmproveedo._lnota");
  nota.caption = "Nota";
  DbfTable short_of_caption = Customisation{{nota}}.table();
  const std::size_t caption = *find_column(short_of_caption.columns, "caption");
  // The column goes from the header and from the row alike, so the table stays well formed and is
  // refused for the missing column, not as damaged.
  short_of_caption.columns.erase(short_of_caption.columns.begin() + caption);
  short_of_caption.rows[0].erase(short_of_caption.rows[0].begin() + caption);
  // Its hierarchy starts at frmfpago. It is stored beside a good row of the supplier form, and
  // that one foreign row is enough to refuse the whole table.
  ObjectRow other = row("txtdescripcio", "textbox", "frmfpago.txtdescripcio");
  other.bounds = {kSecondFieldLeft, 48, 300, 24};
  other.ctrlsource = "fpago.descripcio";
  // Gives the bytes that write_dbf puts in a file, by way of a temporary file that is removed
  // after reading.
  const auto bytes = [](const DbfTable& table) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "compras-dbf.tmp";
    write_dbf(file, table);
    std::string kept = read_file(file);
    std::filesystem::remove(file);
    return kept;
  };
  const std::string whole = bytes(Customisation{{nota}}.table());
  // The second text gives its length, 8, because it contains zero bytes and would otherwise end at
  // the first of them.
  return {{"basura", "está dañada"},
          {std::string("\x03\x7e\x01\x01\x09\x00\x00\x00", 8), "está dañada"},
          {whole.substr(0, whole.size() - 20), "está dañada"},
          {bytes(short_of_caption), "le falta alguna columna"},
          {bytes(Customisation{{nota, other}}.table()), "es de otra pantalla"}};
}

TEST_F(Loading, ATableThatCannotBeUsedIsNamedOnceAndTheFormOpensPlain) {
  for (const auto& [contents, why] : unusable_tables()) {
    std::filesystem::create_directories(table().parent_path());
    // Truncating replaces the contents of the previous case, and binary mode keeps the bytes
    // exactly as the case gives them.
    std::ofstream(table(), std::ios::binary | std::ios::trunc) << contents;
    const Messages said =
        open({[&] {
                EXPECT_EQ(stage.shown("txtnombre"), "FERRETERÍA INDUSTRIAL DEL NORTE, S.A.");
                EXPECT_FALSE(form().find("_lnota"));
                EXPECT_FALSE(form().find("txtdescripcio"));
              },
              "{ESC}"});
    // ElementsAre with one matcher also fails on a second message, so the table must be reported
    // exactly once per opening.
    EXPECT_THAT(said, testing::ElementsAre(HasSubstr("No se puede usar la tabla de diseño " +
                                                     table().string() + ": " + why)));
  }
}

TEST_F(Loading, TheDesignerRefusesToChangeATableThatCannotBeUsedAndLeavesIt) {
  for (const auto& [contents, why] : unusable_tables()) {
    std::filesystem::create_directories(table().parent_path());
    std::ofstream(table(), std::ios::binary | std::ios::trunc) << contents;
    forms::Rect before;
    const Messages said =
        design({"{ENTER}", [&] { before = live("lbltel1").bounds(); },
                "{DRAG lbltel1 @0,-10}{RCLICK frmproveedo @600,330}{CLICK Añadir Literal}",
                [&] { EXPECT_EQ(live("lbltel1").bounds(), before); }, "{ESC}"});
    // Two changes are tried, the drag of lbltel1 and the new label, and each must be answered with
    // its own refusal.
    EXPECT_EQ(std::ranges::count_if(said,
                                    [](const std::string& message) {
                                      return message.find("Este cambio no se guarda") !=
                                             std::string::npos;
                                    }),
              2)
        << testing::PrintToString(said);
    // Compares the whole file, so even a rewrite with equivalent rows would fail.
    EXPECT_EQ(read_file(table()), contents) << why;
  }
}

TEST_F(Loading, RecoveringBringsBackTheChosenObjectNotItsNamesake) {
  ObjectRow frame = row("_pmarco", "pageframe", "frmproveedo._pmarco");
  frame.bounds = {16, 400, 300, 150};
  ObjectRow page = row("_ppagina", "page", "frmproveedo._pmarco._ppagina");
  page.caption = "Otros";
  ObjectRow on_form = row("_lnota", "label", "frmproveedo._lnota");
  // Same name, class and caption as the label on the form; the hierarchy alone tells them apart.
  ObjectRow on_page = row("_lnota", "label", "frmproveedo._pmarco._ppagina._lnota");
  on_form.caption = on_page.caption = "Nota";
  on_form.visible = on_page.visible = false;
  keep({frame, page, on_form, on_page});
  design("{RCLICK frmproveedo @600,330}{CLICK Recuperar Objetos}{DOWN}{ENTER}{ESC}");
  const Customisation after = stored();
  // Rows keep the order in which they were stored: 2 is the label on the form and 3 the one on the
  // page, which {DOWN} chose in the list.
  EXPECT_FALSE(after.rows.at(2).visible);
  EXPECT_TRUE(after.rows.at(3).visible);
}

TEST_F(Loading, TheDataSourceIsTheOneTypedInTheObjectsOwnRow) {
  // This row is stored first, so the field's new row becomes the second, and {UP} from it lands
  // here. Its source must stay empty.
  keep({row("_lotro", "label", "frmproveedo._lotro")});
  design(
      {"{ENTER}{RCLICK txtlocalidad}{CLICK Cambiar Dato Origen}{ESC}"
       // The browse starts on the field's new row, in its source; the user types it, and moves
       // on to the other row before closing.
       "{F2}{CTRL+A}proveedo.prov{ENTER}{UP}{CLICK Cerrar}",
       [&] {
         EXPECT_EQ(static_cast<forms::Field&>(live("txtlocalidad")).ctrlsource, "proveedo.prov");
       },
       "{ESC}"});
  const Customisation after = stored();
  ASSERT_EQ(after.rows.size(), 2u);
  EXPECT_EQ(after.rows[1].jerarquia, "frmproveedo.txtlocalidad");
  EXPECT_EQ(after.rows[1].ctrlsource, "proveedo.prov");
  EXPECT_EQ(after.rows[0].ctrlsource, "");
  open({[&] {
          EXPECT_EQ(static_cast<forms::Field&>(live("txtlocalidad")).ctrlsource, "proveedo.prov");
        },
        "{ESC}"});
}

struct UserCode : Loading {
  // The table is stored before the test body runs, so each test starts with the button "Probar"
  // already in ADM's design.
  UserCode() { keep({stored_row()}); }
  static ObjectRow stored_row() {
    ObjectRow button = row("_bprueba", "commandbutton", "frmproveedo._bprueba");
    button.caption = "Probar";
    return button;
  }
  // Replaces the button's code, opens the form, clicks the button and returns what the user was
  // told.
  Messages click_with(const std::string& text) {
    code("prueba", text);
    return open({"{CLICK Probar}", "{ESC}"});
  }
};

TEST_F(UserCode, ItReachesTheFormButNoFileOrProcess) {
  // The name shown is "FERRETERÍA INDUSTRIAL DEL NORTE, S.A.", 37 characters with Í counted as
  // one, so the box reads B37. In UTF-8 bytes it would be 38.
  EXPECT_THAT(click_with("thisform.txtcif.value = 'B' + thisform.txtnombre.value.length;\n"
                         "thiscontrol.caption = 'Hecho'; messagebox(thisform.txtcif.value)"),
              Contains("B37"));
  for (const std::string reach : {"require('fs')", "Qt.openUrlExternally('file:///etc/passwd')",
                                  "new XMLHttpRequest()", "import('fs')", "console.log(1)"}) {
    EXPECT_THAT(click_with(reach), Contains(HasSubstr("Error en el código"))) << reach;
  }
}

TEST_F(UserCode, DroppingTheWholeCustomisationTakesTheCodeOfWhatTheUserAddedAndNoOther) {
  code("prueba", "messagebox(1)");
  code("ajeno", "messagebox(2)");
  // Code that ADM attached to a field of the form itself lives under the user and form folders. It
  // goes with the customisation too, while ajeno.prg, which no object of the table calls, stays.
  const std::filesystem::path own =
      s.data_folder / "codigo" / "ADM" / "FRMPROVEEDO" / "txtnombre.prg";
  std::filesystem::create_directories(own.parent_path());
  std::ofstream(own) << "messagebox(3)";
  design("{RCLICK frmproveedo @600,330}{CLICK Eliminar Todo}{CLICK Sí}{ESC}");
  EXPECT_FALSE(std::filesystem::exists(table()));
  EXPECT_FALSE(std::filesystem::exists(s.data_folder / "codigo" / "prueba.prg"));
  EXPECT_FALSE(std::filesystem::exists(own));
  EXPECT_TRUE(std::filesystem::exists(s.data_folder / "codigo" / "ajeno.prg"));
}

TEST_F(UserCode, PuttingBackTheDefaultTakesTheCodeOfWhatTheUserAdded) {
  code("prueba", "messagebox(1)");
  design("{RCLICK Probar}{CLICK Volver a Poner por Defecto}{CLICK Sí}{ESC}");
  EXPECT_TRUE(stored().rows.empty());
  EXPECT_FALSE(std::filesystem::exists(s.data_folder / "codigo" / "prueba.prg"));
}

// Another user who copied the table has the same objects, which call the same files.
TEST_F(UserCode, CodeThatAnotherDesignStillCallsStays) {
  for (const std::string keys : {"{RCLICK frmproveedo @600,330}{CLICK Eliminar Todo}{CLICK Sí}",
                                 "{RCLICK Probar}{CLICK Volver a Poner por Defecto}{CLICK Sí}"}) {
    // Stored again on each pass, because the previous one removed the button from ADM's table.
    // OTR's copy is what must keep the file.
    keep({stored_row()});
    keep({stored_row()}, "OTR");
    code("prueba", "messagebox(1)");
    design(keys + "{ESC}");
    EXPECT_TRUE(std::filesystem::exists(s.data_folder / "codigo" / "prueba.prg")) << keys;
    // Beyond the file being there, the other user's button must still run it and show its 1.
    EXPECT_THAT(open({"{CLICK Probar}", "{ESC}"}, "OTR"), Contains("1")) << keys;
  }
}

TEST_F(UserCode, AnEndlessLoopOrOneThatTakesTooMuchMemoryIsStoppedNamingItsObject) {
  EXPECT_THAT(
      click_with("var n = 0;\nwhile (true) { n++; }"),
      Contains(AllOf(HasSubstr("prueba"), HasSubstr("El código no termina y se ha detenido"))));
  EXPECT_THAT(click_with("return new Array(1e9).fill(1)"),
              Contains(AllOf(HasSubstr("prueba"), HasSubstr("ocupa demasiada memoria"))));
}

TEST_F(UserCode, CodeWithAnErrorIsRefusedWhenAcceptedAndSaysItsLine) {
  const Messages said = design(
      "{RCLICK Probar}{CLICK Código}{ENTER}"
      "var a = 1;{ENTER}var b = ;{CLICK Aceptar}{CLICK Cancelar}{ESC}");
  EXPECT_THAT(said, Contains(HasSubstr("línea 2")));
  EXPECT_FALSE(std::filesystem::exists(s.data_folder / "codigo" / "prueba.prg"));
}

}  // namespace
}  // namespace compras::test
