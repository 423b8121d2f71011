// No action of the designer lets a user type into a key: what was typed there would move a stored
// record from under the documents that refer to it. A key may be shown, never changed.

#include "designer_fixture.h"
#include "formsdv/controls/field.h"
#include "schema/parties.h"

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

TEST_F(SupplierDesign, ADataSourceCannotBecomeAKeyOfTheFormsTables) {
  struct Case {
    std::string choose;
    std::string field;
    std::string key;
  };
  const Case cases[] = {
      {"{ENTER}", "txtnombre", "proveedo.codigo"},
      {"{ENTER}", "txtnombre", "PROVEEDO.EMPRESA"},
      {"{DOWN}{DOWN}{ENTER}", "txtdescrip", "articulo.talla"},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", "txtdescripcio", "fpago.numero"},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", "txtldescrip", "linpago.linea"},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", "txtldescrip", "linpago.numero"},
  };
  for (const Case& c : cases) {
    std::string before;
    const Messages said =
        design({c.choose, [&] { before = static_cast<forms::Field&>(live(c.field)).ctrlsource; },
                "{RCLICK " + c.field + "}{CLICK Cambiar Dato Origen}{ESC}{F2}{CTRL+A}" + c.key +
                    "{ENTER}{CLICK Cerrar}",
                [&] { EXPECT_EQ(static_cast<forms::Field&>(live(c.field)).ctrlsource, before); },
                "{ESC}"});
    EXPECT_THAT(said, Contains(HasSubstr("es parte de la clave"))) << c.key;
  }
}

// A user-added field whose row the user has pointed at a key, in the browse of the table.
TEST_F(SupplierDesign, AFieldThatTheUserPointedAtAKeyShowsItAndTakesNoTyping) {
  using schema::proveedo;
  const auto suppliers = [&] { return rows_of(books.db, {proveedo.empresa, proveedo.codigo}); };
  const std::vector<std::string> stored_before = suppliers();
  for (const auto& [key, typed] :
       {std::pair{"proveedo.codigo", "P7"}, {"proveedo.empresa", "0002"}}) {
    ObjectRow added = row("_tclave", "textbox", "frmproveedo._tclave");
    added.bounds = {400, 300, 120, 24};
    added.ctrlsource = "proveedo.fax";
    keep({added});
    design(std::string("{RCLICK frmproveedo @600,330}{CLICK BROWSE}{F2}{CTRL+A}") + key +
           "{ENTER}{CLICK Cerrar}{ESC}");
    ASSERT_EQ(stored().rows.at(0).ctrlsource, key);

    open({[&] {
            EXPECT_TRUE(static_cast<forms::Field&>(live("_tclave")).sololectura());
            EXPECT_EQ(stage.shown("_tclave"),
                      key == std::string("proveedo.codigo") ? "P1" : "0001");
          },
          std::string("{CLICK _tclave}") + typed + "{TAB}{F2}{ALT+S}", "{ESC}"});
    EXPECT_EQ(suppliers(), stored_before) << key;
  }
}

}  // namespace
}  // namespace compras::test
