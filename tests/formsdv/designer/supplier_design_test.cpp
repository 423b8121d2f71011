// A user designs the supplier form with the mouse: right clicks open the designer's menus and a
// drag moves a control, as a person would do them.

#include <QApplication>
#include <QPoint>
#include <QWidget>

#include "designer_fixture.h"
#include "formsdv/designer/menus.h"
#include "schema/parties.h"

namespace compras::test {
namespace {

using forms::Kind;
using forms::ObjectRow;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr forms::Colour kRed = 0xc0;
constexpr int kPhoneLabelTop = 16 + 7 * 32;

// Points of the form's window, below its toolbar, once it has been made 580 high.
const std::string kDesign =
    "{RCLICK frmproveedo @600,330}{CLICK Props. del Contenedor}{CLICK Tamaño}"
    "20{TAB}{TAB}580{TAB}{CLICK Aceptar}"
    "{RCLICK frmproveedo @20,440}{CLICK Añadir Página}Otros datos{ENTER}"
    "{RCLICK frmproveedo @40,490}{CLICK Añadir Literal}Fax:{ENTER}"
    "{RCLICK frmproveedo @140,490}{CLICK Añadir Campo}fax{ENTER}"
    "{RCLICK frmproveedo @40,540}{CLICK Añadir Botón}Saludar{ENTER}"
    "{RCLICK Saludar}{CLICK Código}{ENTER}"
    "messagebox(\"Hola \" + thisform.txtnombre.value){CLICK Aceptar}"
    "{RCLICK lblnombre}{CLICK Cambiar Color Letra}{ALT+H}{CTRL+A}#c00000{ENTER}"
    "{RCLICK txtcif}{CLICK Hacer Invisible}"
    "{DRAG lbltel1 @0,-10}"
    "{ESC}";

std::string name_of(const forms::Customisation& table, std::string_view class_name) {
  for (const ObjectRow& row : table.rows) {
    if (row.class_name == class_name) return row.name;
  }
  return {};
}

TEST_F(SupplierDesign, AUserFindsTheirDesignAfterARestartAndAnotherSeesThePlainForm) {
  EXPECT_THAT(design(kDesign), Contains("Está entrando en Modo Edición"));
  const std::string field = name_of(stored(), "textbox");
  ASSERT_TRUE(field.starts_with("_t")) << field;

  const Messages said = open({
      [&] {
        forms::Control* page = captioned("Otros datos");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->kind(), Kind::page);
        ASSERT_TRUE(captioned("Fax:"));
        EXPECT_EQ(captioned("Fax:")->parent(), page);
        EXPECT_EQ(live(field).parent(), page);
        EXPECT_EQ(captioned("Saludar")->parent(), page);
        EXPECT_EQ(live("lblnombre").forecolor(), kRed);
        EXPECT_FALSE(live("txtcif").visible());
        EXPECT_EQ(live("lbltel1").bounds().top, kPhoneLabelTop - 10);
        EXPECT_EQ(form().bounds().height, 580);
      },
      "{CLICK Saludar}",
      "{CLICK " + field + "}+34 944 000 000{TAB}{F2}{ENTER}",
      "{ESC}",
  });
  EXPECT_THAT(said, Contains("Hola FERRETERÍA INDUSTRIAL DEL NORTE, S.A."));
  ASSERT_TRUE(s.cursor(schema::proveedo)
                  .find(schema::proveedo.empresa == "0001" && schema::proveedo.codigo == "P1"));
  EXPECT_EQ(s.cursor(schema::proveedo)[schema::proveedo.fax], "+34 944 000 000");

  open({[&] {
          EXPECT_FALSE(captioned("Otros datos"));
          EXPECT_FALSE(captioned("Saludar"));
          EXPECT_NE(live("lblnombre").forecolor(), kRed);
          EXPECT_TRUE(live("txtcif").visible());
          EXPECT_EQ(live("lbltel1").bounds().top, kPhoneLabelTop);
        },
        "{ESC}"},
       "OTR");
}

// A form made 580 high, with a page frame that has lost its only page: the frame is at 100, 500.
const std::string kEmptyFrame =
    "{RCLICK frmproveedo @600,330}{CLICK Props. del Contenedor}{CLICK Tamaño}"
    "20{TAB}{TAB}580{TAB}{CLICK Aceptar}"
    "{RCLICK frmproveedo @20,440}{CLICK Añadir Página}Uno{ENTER}"
    "{RCLICK frmproveedo @100,500}{CLICK Borrar Contenedor}{ESC}";

// The page frame stays when its only page has been removed, and takes a page again.
TEST_F(SupplierDesign, AnEmptyPageFrameTakesPagesAndRefusesEverythingElse) {
  design(kEmptyFrame);
  const std::string frame = name_of(stored(), "pageframe");
  ASSERT_EQ(stored().rows.size(), 2u);

  const Messages said = design(
      "{RCLICK frmproveedo @100,500}{CLICK Añadir Literal}"
      "{RCLICK frmproveedo @100,500}{CLICK Añadir Campo}"
      "{RCLICK frmproveedo @100,500}{CLICK Añadir Botón}"
      "{RCLICK frmproveedo @100,500}{CLICK Añadir Página}Dos{ENTER}{ESC}");
  EXPECT_EQ(std::ranges::count(said, "En un Marco de Páginas sólo se pueden añadir Páginas"), 3);
  EXPECT_EQ(stored().rows.size(), 3u);
  EXPECT_EQ(name_of(stored(), "pageframe"), frame);

  open({[&] {
          forms::Control* page = captioned("Dos");
          ASSERT_TRUE(page);
          EXPECT_EQ(page->kind(), Kind::page);
          EXPECT_EQ(page->parent(), &live(frame));
        },
        "{ESC}"});
}

// Sized, and then removed, once it has no page left.
TEST_F(SupplierDesign, AnEmptyPageFrameCanBeSizedAndRemoved) {
  design(kEmptyFrame);
  const std::string frame = name_of(stored(), "pageframe");
  design(
      "{RCLICK frmproveedo @100,500}{CLICK Props. del Contenedor}{CLICK Tamaño}"
      "{TAB}{TAB}{TAB}400{TAB}{CLICK Aceptar}{ESC}");
  ASSERT_EQ(stored().rows.size(), 2u);
  EXPECT_EQ(stored().rows.at(1).name, frame);
  EXPECT_EQ(stored().rows.at(1).bounds.width, 400);

  design("{RCLICK frmproveedo @100,500}{CLICK Borrar Contenedor}{ESC}");
  EXPECT_EQ(name_of(stored(), "pageframe"), "");
  open({[&] { EXPECT_FALSE(form().find(frame)); }, "{ESC}"});
}

// An object added by a click near the form's edge is put where it can be seen whole.
TEST_F(SupplierDesign, AnAddedObjectLiesInsideItsContainer) {
  int room = 0;
  design({"{ENTER}", [&] { room = form().canvas().width(); },
          "{RCLICK frmproveedo @880,330}{CLICK Añadir Botón}Saludar{ENTER}{ESC}"});
  const ObjectRow added = stored().rows.at(0);
  EXPECT_GT(added.bounds.width, 0);
  EXPECT_LE(added.bounds.left + added.bounds.width, room);
  EXPECT_GE(added.bounds.left, room - added.bounds.width - 8);
}

// The table holds the characters of the 1252 code page, which are those of Spanish and of much
// more; a caption with others is refused, and the user told which.
TEST_F(SupplierDesign, ACaptionIsKeptWithEveryCharacterTypedOrRefused) {
  const Messages said = design(
      "{RCLICK lblnombre}{CLICK Cambiar Literal}{CTRL+A}Precio €/Łódź:{ENTER}"
      "{RCLICK frmproveedo @600,330}{CLICK Añadir Literal}Łódź{ENTER}"
      "{RCLICK lblcif}{CLICK Cambiar Literal}{CTRL+A}Precio €/ñ:{ENTER}{ESC}");
  EXPECT_EQ(std::ranges::count(said, "La tabla de diseño no puede guardar estos caracteres: Łź"),
            2);
  ASSERT_EQ(stored().rows.size(), 1u);

  // In the browse of the table, from the row's source three cells back to its caption.
  const std::string in_browse =
      "{RCLICK frmproveedo @600,330}{CLICK BROWSE}{LEFT}{LEFT}{LEFT}{F2}{CTRL+A}";
  EXPECT_THAT(design(in_browse + "Łódź{ENTER}{CLICK Cerrar}{ESC}"),
              Contains("La tabla de diseño no puede guardar estos caracteres: Łź"));
  EXPECT_EQ(stored().rows.at(0).caption, "Precio €/ñ:");
  open({[&] {
          EXPECT_EQ(live("lblcif").caption(), "Precio €/ñ:");
          EXPECT_EQ(live("lblnombre").caption(), "Nombre:");
        },
        "{ESC}"});
}

// A list's press opens its drop-down, a window of its own that would take the drag away and
// keep the form from closing on Escape.
TEST_F(SupplierDesign, AListIsDraggedWithoutOpening) {
  forms::Rect before;
  design({"{ENTER}", [&] { before = live("cboidioma").bounds(); }, "{DRAG cboidioma @-60,40}",
          [&] {
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(live("cboidioma").bounds(), (forms::Rect{before.left - 60, before.top + 40,
                                                               before.width, before.height}));
          },
          "{ESC}"});
  EXPECT_EQ(stored().rows.at(0).bounds.left, before.left - 60);
}

TEST_F(SupplierDesign, TheDefaultTableNeedsTheRightToModifyThatFormAndServesWhoHasNone) {
  books.db.insert(schema::derechos,
                  {schema::derechos.usuario = "ADM", schema::derechos.programa = "PROVEEDO",
                   schema::derechos.permiso = true, schema::derechos.consulta = true});
  EXPECT_THAT(design("", forms::Owner::everybody),
              Contains("No tiene permiso para modificar la pantalla de todos los usuarios."));
  EXPECT_FALSE(std::filesystem::exists(table("defecto")));

  books.db.update(schema::derechos, {schema::derechos.modifica = true},
                  schema::derechos.usuario == "ADM");
  design("{RCLICK txtcif}{CLICK Hacer Invisible}{ESC}", forms::Owner::everybody);
  EXPECT_FALSE(stored("defecto").rows.at(0).visible);
  EXPECT_FALSE(std::filesystem::exists(table("ADM")));

  open({[&] { EXPECT_FALSE(live("txtcif").visible()); }, "{ESC}"}, "OTR");
  // A user's own table is all that applies to them, even when it changes nothing.
  design("{RCLICK lblnombre}{CLICK Cambiar Literal}Razón social:{ENTER}{ESC}");
  open({[&] {
          EXPECT_TRUE(live("txtcif").visible());
          EXPECT_EQ(live("lblnombre").caption(), "Razón social:");
        },
        "{ESC}"});
}

TEST_F(SupplierDesign, TheKeyContainerTakesNoNewObjectsAndOnlyTheFormRecoversThem) {
  const auto menu_of = [&](const std::string& name) {
    // The key container lies under its field, where no mouse reaches it.
    const forms::Design designing{form(), table(), *app.oEditMode};
    forms::open_design_menu(designing, {live(name)}, QPoint(400, 300));
  };
  design({
      "{ENTER}",
      [&] { menu_of("cntcodigo"); },
      [&] {
        EXPECT_FALSE(stage.enabled("Añadir Campo"));
        EXPECT_FALSE(stage.enabled("Añadir Botón"));
        EXPECT_FALSE(stage.enabled("Recuperar Objetos"));
        EXPECT_FALSE(stage.enabled("Cambiar Visible"));
        EXPECT_TRUE(stage.enabled("BROWSE"));
      },
      "{ESC}{RCLICK frmproveedo @520,300}",
      [&] {
        EXPECT_TRUE(stage.enabled("Añadir Campo"));
        EXPECT_TRUE(stage.enabled("Recuperar Objetos"));
      },
      "{ESC}{ESC}",
  });
}

TEST_F(SupplierDesign, EscapeInADesignerDialogClosesOnlyTheDialog) {
  design(
      {"{ENTER}{RCLICK frmproveedo @600,330}{CLICK Añadir Literal}{ESC}"
       "{RCLICK lblnombre}{CLICK Cambiar Literal}{ESC}",
       [&] { EXPECT_EQ(stage.title().substr(0, 15), ">> Proveedores "); }, "{ESC}"});
  EXPECT_FALSE(std::filesystem::exists(table()));
}

}  // namespace
}  // namespace compras::test
