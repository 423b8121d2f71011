#include <gmock/gmock.h>

#include "formsdv/app.h"
#include "formsdv/controls/text_box.h"
#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/toolbars.h"
#include "mirror/mirrors.h"
#include "schema/payments.h"
#include "support/both_modes.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A payment method and its instalments on the tables themselves, without a business layer: the
/// user stays on the lines.
class MethodForm : public forms::FrmBasicoDatos {
 public:
  explicit MethodForm(forms::App& app) : FrmBasicoDatos(app, "frmmethod", 500, 160) {
    tabla_principal = &fpago;
    tabla_lineas = &linpago;
    clave = {fpago.empresa, fpago.numero};
    enlace_lineas = {linpago.empresa, linpago.numero};
    orden_lineas = &linpago.by_linea;
    sys_f_sql = mirror_of(fpago);
    sys_fl_sql = &sq_lfp();
    lIgnorarPermisos = true;
    lEnLinea = true;
    add<forms::TextBox>("txtdescripcio", {12, 12, 300}, "fpago.descripcio");
    auto& lines = add<forms::CntLineas>("cntlineas", {12, 60, 476, 30});
    lines.add<forms::TextBox>("txtllinea", {0, 0, 60}, "linpago.linea", "9999");
    lines.add<forms::TextBox>("txtldescrip", {70, 0, 250}, "linpago.descrip");
    lines.add<forms::TextBox>("txtlporcentaje", {330, 0, 90}, "linpago.porcentaje", "999.99");
  }

  /// Makes the user's line the one at that place.
  std::function<void()> on_line(std::size_t place) {
    return [this, place] {
      lineas()->choose(place);
      refresh();
    };
  }
};

struct LinesWithoutALayer : InBothModes {
  LinesWithoutALayer() { add_method(); }

  void add_method() {
    add(fpago, {fpago.numero = "ZL", fpago.descripcio = "Dos plazos"});
    add(linpago, {linpago.numero = "ZL", linpago.linea = 1, linpago.descrip = "Uno",
                  linpago.porcentaje = Decimal(50)});
    add(linpago, {linpago.numero = "ZL", linpago.linea = 2, linpago.descrip = "Dos",
                  linpago.porcentaje = Decimal(50)});
  }
  ~LinesWithoutALayer() override { app.toolbars.reset(); }

  std::vector<std::string> instalments() {
    return rows_of(books(), {linpago.linea, linpago.descrip, linpago.porcentaje},
                   linpago.numero == "ZL");
  }

  /// Plays the keys on method ZL, on the fixture's form or on another.
  Messages play(std::initializer_list<Stage::Step> keys) { return play(form, keys); }
  Messages play(MethodForm& on, std::initializer_list<Stage::Step> keys) {
    return stage.play(keys, [&] {
      if (!on.Init(false, 1)) return;
      on.Encontrar({s.empresa_actual, std::string("ZL")});
      on.run();
    });
  }

  forms::App app{s};
  MethodForm form{app};
};

// What the suite's forms ask of a form's buffers, the header and the lines by their aliases with
// or without the prefix: whether they changed, their stored values back, and a new row.
TEST_P(LinesWithoutALayer, TheBuffersSayWhatChangedAndPutBackWhatWasStored) {
  const auto lines = [&] { return form.Modificado("CURSOR_ABMC_linpago"); };
  const Messages said =
      play({[&] {
              EXPECT_EQ(form.Modificado(), 0);
              EXPECT_EQ(lines(), 0);
            },
            "{CLICK txtdescripcio}{HOME}{SHIFT+END}Tres plazos{TAB}", form.on_line(0),
            "{CLICK txtldescrip}{HOME}{SHIFT+END}Uno bis{TAB}",
            [&] {
              EXPECT_EQ(form.Modificado("fpago"), 1);
              EXPECT_EQ(lines(), 1);
              // The current line alone goes back.
              form.TRevert(false, "linpago");
              form.refresh();
              EXPECT_EQ(stage.shown("txtldescrip"), "Uno");
              EXPECT_EQ(lines(), 0);
              EXPECT_EQ(form.Modificado("fpago"), 1);
              // A new line, in the company.
              EXPECT_TRUE(form.ReciclaEn("Linpago", true));
              form.refresh();
            },
            "{CLICK txtldescrip}Tres{TAB}",
            [&] {
              EXPECT_EQ(lines(), 2);
              EXPECT_EQ(form.lineas()->current()[linpago.empresa], Value(s.empresa_actual));
              form.TRevert(true, " todas ");
              form.refresh();
              EXPECT_EQ(stage.shown("txtdescripcio"), "Dos plazos");
              EXPECT_EQ(stage.shown("txtldescrip"), "");
              EXPECT_EQ(form.Modificado("", true), 0);
              EXPECT_EQ(lines(), 0);
              EXPECT_FALSE(form.ReciclaEn("clientes"));
              EXPECT_EQ(form.Modificado("clientes"), 0);
            },
            "{ESC}"});
  EXPECT_THAT(said, ElementsAre("NO se han Modificado Datos", "No Existe la Tabla",
                                "NO se ha establecido el BUFFER"));
  EXPECT_THAT(instalments(), ElementsAre("1|Uno|50", "2|Dos|50"));
}

// Two stored lines changed and a new one typed are saved together, with one commit. A refusal of
// the server undoes all three on both sides and leaves them typed, to be saved again.
TEST_P(LinesWithoutALayer, EveryChangedLineIsSavedWithOneCommit) {
  const auto refuse_the_new_line = [&] {
    if (wire()) wire()->fail_on("INSERT");
  };
  const auto nothing_changed = [&] {
    EXPECT_THAT(instalments(), ElementsAre("1|Uno|50", "2|Dos|50"));
    EXPECT_EQ(stage.shown("txtldescrip"), "Tercero");
    if (wire()) wire()->reset();
  };
  const Messages said = play({form.on_line(0), "{CLICK txtllinea}{TAB}Primero{TAB}40{TAB}",
                              form.on_line(1), "{CLICK txtllinea}{TAB}Segundo{TAB}30{TAB}",
                              "{F5}{CLICK txtldescrip}{SHIFT+TAB}3{TAB}Tercero{TAB}30{TAB}",
                              refuse_the_new_line, "{F2}{ENTER}",
                              [&] {
                                if (wire()) nothing_changed();
                              },
                              "{F2}{ENTER}", "{ESC}"});
  EXPECT_THAT(instalments(), ElementsAre("1|Primero|40", "2|Segundo|30", "3|Tercero|30"));
  if (!wire()) return;
  EXPECT_THAT(said, Contains(HasSubstr("Error Salvando en el Servidor SQL")));
  // The second save: the method held, two updates, an insert and one commit.
  std::vector<std::string> sent;
  for (const std::string& statement : wire()->statements()) {
    for (const char* kind : {"UPDATE", "INSERT", "COMMIT"}) {
      if (statement.starts_with(kind)) sent.push_back(kind);
    }
  }
  EXPECT_THAT(sent, ElementsAre("UPDATE", "UPDATE", "UPDATE", "INSERT", "COMMIT"));
}

// What another user deleted meanwhile is not written again: no line under a method that is gone,
// and no change of a line that is gone, nor of the others saved with it.
TEST_P(LinesWithoutALayer, NothingIsWrittenOverWhatAnotherUserDeleted) {
  const auto method_gone = [&] { books().erase(fpago, fpago.numero == "ZL"); };
  const auto line_gone = [&] { books().erase(linpago, linpago.descrip == "Dos"); };
  const std::pair<std::function<void()>, const char*> cases[] = {
      {method_gone, "El registro ya no existe"}, {line_gone, "La línea ya no existe"}};
  for (const auto& [deleted_elsewhere, refusal] : cases) {
    SCOPED_TRACE(refusal);
    books().erase(linpago, linpago.numero == "ZL");
    books().erase(fpago, fpago.numero == "ZL");
    add_method();
    MethodForm shown(app);
    const Messages said = play(shown, {shown.on_line(0), "{CLICK txtllinea}{TAB}Primero{TAB}",
                                       shown.on_line(1), "{CLICK txtllinea}{TAB}Segundo{TAB}",
                                       deleted_elsewhere, "{F2}{ENTER}{ENTER}{ESC}"});
    EXPECT_THAT(said, Contains(refusal));
    EXPECT_THAT(rows_of(books(), {linpago.descrip}, linpago.numero == "ZL"),
                Not(Contains(testing::AnyOf("Primero", "Segundo"))));
  }
}

// A new line of a number that the method has is refused with a message, and nothing is written.
TEST_P(LinesWithoutALayer, ALineNumberThatIsTakenIsSaidSo) {
  const Messages said =
      play({"{F5}{CLICK txtldescrip}{SHIFT+TAB}2{TAB}Otro{TAB}10{TAB}", "{F2}{ENTER}{ENTER}{ESC}"});
  EXPECT_THAT(said, Contains("Ya existe una línea con ese número"));
  EXPECT_THAT(instalments(), ElementsAre("1|Uno|50", "2|Dos|50"));
}

// A line is deleted through the lines' mirror; a refusal keeps it here, there and on the form.
TEST_P(LinesWithoutALayer, ALineIsDeletedThroughTheLinesMirror) {
  const Messages said = play({form.on_line(0),
                              [&] {
                                if (wire()) wire()->fail_on("DELETE");
                              },
                              "{CTRL+F2}{LEFT}{ENTER}",
                              [&] {
                                if (!wire()) return;
                                EXPECT_THAT(instalments(), ElementsAre("1|Uno|50", "2|Dos|50"));
                                EXPECT_TRUE(s.db.exists(linpago, linpago.descrip == "Uno"));
                                EXPECT_EQ(stage.shown("txtldescrip"), "Uno");
                                wire()->reset();
                                form.on_line(0)();
                              },
                              "{CTRL+F2}{LEFT}{ENTER}", "{ESC}"});
  EXPECT_THAT(instalments(), ElementsAre("2|Dos|50"));
  EXPECT_FALSE(s.db.exists(linpago, linpago.descrip == "Uno"));
  if (wire()) {
    EXPECT_THAT(said, Contains(HasSubstr("Error borrando en el servidor SQL")));
  }
}

// The header delete asks about the user's line before its transaction opens. Whatever the
// answer, the header is deleted, and every line of it goes with it: none is left under no header.
TEST_P(LinesWithoutALayer, TheHeaderDeleteAsksAboutTheLineBeforeItsTransaction) {
  for (const char* answer : {"{ENTER}", "{LEFT}{ENTER}"}) {
    SCOPED_TRACE(answer);
    if (!books().exists(fpago, fpago.numero == "ZL")) add_method();
    MethodForm header_form(app);
    header_form.lEnLinea = false;
    const Messages said =
        stage.play({header_form.on_line(0), "{CTRL+F2}{LEFT}{ENTER}",
                    [&] { EXPECT_FALSE(s.db.in_transaction()); }, answer, "{ESC}"},
                   [&] {
                     if (!header_form.Init(false, 1)) return;
                     header_form.Encontrar({s.empresa_actual, std::string("ZL")});
                     header_form.run();
                   });
    EXPECT_THAT(said, ElementsAre("¿Borrar este registro?", "¿Borrar esta Línea?"));
    EXPECT_FALSE(books().exists(fpago, fpago.numero == "ZL"));
    EXPECT_FALSE(s.db.exists(fpago, fpago.numero == "ZL"));
    EXPECT_THAT(instalments(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(, LinesWithoutALayer, kBothModes, mode_name);

}  // namespace
}  // namespace compras::test
