// No action of the designer lets a user type into a key: what was typed there would move a stored
// record from under the documents that refer to it. A key may be shown, never changed.

#include <fmt/core.h>

#include "designer_fixture.h"
#include "formsdv/controls/field.h"
#include "schema/parties.h"
#include "schema/payments.h"

namespace compras::test {
namespace {

using forms::ObjectRow;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// A form that the designer offers: the keys that choose the user's own table of it, and a point
/// of its window where nothing lies.
struct Designed {
  std::string choose;
  std::string window;
  std::vector<std::string> keys;
  std::string other;  ///< A column that is offered.
};

TEST_F(SupplierDesign, AddingAFieldOffersNoKeyOfTheForm) {
  const Designed forms[] = {
      {"{ENTER}", "frmproveedo @600,330", {"codigo", "empresa"}, "fax"},
      {"{DOWN}{DOWN}{ENTER}",
       "frmarticulo @630,200",
       {"raiz", "talla", "color", "empresa"},
       "barras"},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", "frmfpago @620,120", {"numero", "empresa"}, "descripcio"},
  };
  for (const Designed& form : forms) {
    design({form.choose + "{RCLICK " + form.window + "}{CLICK Añadir Campo}",
            [&] {
              const std::vector<std::string> offered = stage.rows("lstMatriz");
              EXPECT_THAT(offered, Contains(form.other)) << form.window;
              for (const std::string& key : form.keys) {
                EXPECT_THAT(offered, Not(Contains(key))) << form.window;
              }
            },
            "{ESC}{ESC}"});
  }
}

constexpr std::string_view kSuppliers = "{ENTER}";
constexpr std::string_view kArticles = "{DOWN}{DOWN}{ENTER}";
constexpr std::string_view kPaymentMethods = "{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}";

TEST_F(SupplierDesign, ADataSourceIsOnlyAColumnThatTheFieldEditsAndTheSaveCarries) {
  struct Case {
    std::string_view choose;
    std::string field;
    std::string source;
    std::string said;
  };
  const Case cases[] = {
      {kSuppliers, "txtnombre", "proveedo.codigo", "es parte de la clave"},
      {kSuppliers, "txtnombre", "PROVEEDO.EMPRESA", "es parte de la clave"},
      {kArticles, "txtdescrip", "articulo.talla", "es parte de la clave"},
      {kPaymentMethods, "txtdescripcio", "fpago.numero", "es parte de la clave"},
      {kPaymentMethods, "txtldescrip", "linpago.linea", "es parte de la clave"},
      {kPaymentMethods, "txtldescrip", "linpago.numero", "es parte de la clave"},
      // A key box keeps its key, which finds the record.
      {kSuppliers, "txtcodigo", "proveedo.nombre", "este campo no puede cambiar de origen"},
      {kArticles, "txttalla", "articulo.descrip2", "este campo no puede cambiar de origen"},
      // Typing would replace a picture or a sound with the text.
      {kSuppliers, "txtcif", "proveedo.foto", "una imagen o un sonido"},
      {kSuppliers, "txtcif", "proveedo.sonido", "una imagen o un sonido"},
      {kSuppliers, "txtcif", "proveedo.memo", "sólo cabe en un cuadro de edición"},
      {kSuppliers, "txtcif", " ", "necesita un origen de datos"},
      // The header's save does not carry a line, nor the line's save the header.
      {kPaymentMethods, "txtdescripcio", "linpago.dias", "No existe el origen de datos"},
      {kPaymentMethods, "txtldescrip", "fpago.descripcio", "No existe el origen de datos"},
  };
  s.sys_talla = "Talla";  // The article form has a size box only where the company uses sizes.
  for (const Case& c : cases) {
    std::string before;
    const Messages said =
        design({std::string(c.choose),
                [&] { before = static_cast<forms::Field&>(live(c.field)).ctrlsource; },
                "{RCLICK " + c.field + "}{CLICK Cambiar Dato Origen}{ESC}{F2}{CTRL+A}" + c.source +
                    "{ENTER}{CLICK Cerrar}",
                [&] { EXPECT_EQ(static_cast<forms::Field&>(live(c.field)).ctrlsource, before); },
                "{ESC}"});
    EXPECT_THAT(said, Contains(HasSubstr(c.said))) << c.field << " " << c.source;
  }
}

TEST_F(SupplierDesign, TheListOfFieldsForADataSourceOffersWhatTheFieldMayTake) {
  using testing::StartsWith;
  design({"{ENTER}{RCLICK txtcif}{CLICK Cambiar Dato Origen}",
          [&] {
            const std::vector<std::string> offered = stage.rows("lstMatriz");
            EXPECT_THAT(offered, Contains(StartsWith("NOMBRE ")));
            for (const std::string refused : {"CODIGO ", "EMPRESA ", "FOTO ", "SONIDO ", "MEMO "}) {
              EXPECT_THAT(offered, Not(Contains(StartsWith(refused)))) << refused;
            }
          },
          "{ESC}{CLICK Cerrar}{ESC}"});
  // A line's field is offered the columns of the line, which its save carries.
  design({std::string(kPaymentMethods), "{RCLICK txtldescrip}{CLICK Cambiar Dato Origen}",
          [&] {
            const std::vector<std::string> offered = stage.rows("lstMatriz");
            EXPECT_THAT(offered, Contains(StartsWith("DIAS ")));
            for (const std::string refused : {"NUMERO ", "LINEA ", "DESCRIPCIO "}) {
              EXPECT_THAT(offered, Not(Contains(StartsWith(refused)))) << refused;
            }
          },
          "{ESC}{CLICK Cerrar}{ESC}"});
}

// Rows that a user typed in the browse of the table, or by hand: the designer puts back the
// source, and the form leaves out a row that it still finds, says which, and applies the rest.
TEST_F(SupplierDesign, ARowOnASourceThatTheFieldMayNotTakeIsLeftOutAndSaid) {
  using schema::proveedo;
  const Blob picture{std::string(3000, '\x89')};
  books.db.update(proveedo, {proveedo.foto = picture, proveedo.sonido = picture},
                  proveedo.codigo == "P1");
  const auto suppliers = [&] {
    return rows_of(books.db, {proveedo.empresa, proveedo.codigo, proveedo.cif, proveedo.fax});
  };
  const auto pictures = [&] {
    Cursor& rows = s.cursor(proveedo);
    EXPECT_TRUE(rows.find(proveedo.empresa == "0001" && proveedo.codigo == "P1"));
    return std::pair{as<Blob>(rows[proveedo.foto]), as<Blob>(rows[proveedo.sonido])};
  };
  const std::vector<std::string> stored_before = suppliers();

  ObjectRow added = row("_tclave", "textbox", "frmproveedo._tclave");
  added.bounds = {400, 300, 120, 24};
  added.ctrlsource = "proveedo.fax";
  keep({added});
  const Messages said = design(
      "{RCLICK frmproveedo @600,330}{CLICK BROWSE}{F2}{CTRL+A}proveedo.codigo{ENTER}"
      "{CLICK Cerrar}{ESC}");
  EXPECT_THAT(said, Contains(HasSubstr("es parte de la clave")));
  EXPECT_EQ(stored().rows.at(0).ctrlsource, "proveedo.fax");

  ObjectRow sound = row("_tson", "textbox", "frmproveedo._tson");
  sound.bounds = {400, 300, 120, 24};
  sound.ctrlsource = "proveedo.sonido";
  ObjectRow cif = row("txtcif", "textbox", "frmproveedo.txtcif");
  cif.ctrlsource = "proveedo.foto";
  ObjectRow code = row("txtcodigo", "textbox", "frmproveedo.cntcodigo.txtcodigo");
  code.ctrlsource = "proveedo.nombre";
  ObjectRow key = added;
  key.ctrlsource = "proveedo.empresa";
  ObjectRow note = row("_lnota", "label", "frmproveedo._lnota");
  note.caption = "Nota";
  keep({sound, cif, code, key, note});
  const Messages opened = open({[&] {
                                  EXPECT_FALSE(form().find("_tson"));
                                  EXPECT_FALSE(form().find("_tclave"));
                                  EXPECT_TRUE(captioned("Nota"));
                                  EXPECT_EQ(stage.shown("txtcodigo"), "P1");
                                },
                                "{CLICK txtcif}{CTRL+A}X{TAB}{F2}{ALT+S}", "{ESC}"});
  const std::string table_name = table().string();
  for (const int number : {1, 2, 3, 4}) {
    EXPECT_THAT(opened, Contains(HasSubstr(fmt::format("La fila {} de la tabla de diseño {}",
                                                       number, table_name))));
  }
  EXPECT_EQ(opened.size(), 4u + 1u) << testing::PrintToString(opened);  // And "Salvar".
  EXPECT_EQ(pictures(), std::pair(picture, picture));
  std::vector<std::string> expected = stored_before;
  expected.at(0) = "0001|P1|X|";
  EXPECT_EQ(suppliers(), expected);
}

// A field whose source is refused keeps its own, and what is typed in it is stored there.
TEST_F(SupplierDesign, WhatIsTypedInAFieldWhoseRowWasLeftOutIsStoredInItsOwnSource) {
  using schema::fpago;
  ObjectRow header = row("txtdescripcio", "textbox", "frmfpago.txtdescripcio");
  header.ctrlsource = "linpago.dias";
  std::filesystem::create_directories(table().parent_path());
  forms::Customisation{{header}}.write(table().parent_path() / "FRMFPAGO.DBF");
  const Messages said = stage.play({"{CLICK txtdescripcio}{CTRL+A}999{F2}{ALT+S}", "{ESC}"},
                                   [&] { programs.find("FPAGO")->run(s, {"3P"}); });
  EXPECT_THAT(said, Contains(HasSubstr("La fila 1 de la tabla de diseño")));
  EXPECT_THAT(rows_of(books.db, {fpago.numero, fpago.descripcio}, fpago.numero == "3P"),
              testing::ElementsAre("3P|999"));
}

}  // namespace
}  // namespace compras::test
