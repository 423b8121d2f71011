#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QToolBar>
#include <QWidget>

#include "formsdv/app.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/controls/text_box.h"
#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/frmdatos2.h"
#include "formsdv/data/toolbars.h"
#include "platform/values/text.h"
#include "schema/administration.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "suite/master_files.h"
#include "support/books.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

struct DataForm : testing::Test, Books {
  DataForm() {
    s.desktop = &stage.desktop;
    s.programs = &programs;
    add_master_file_programs(programs, app);
  }
  ~DataForm() override {
    app.toolbars.reset();
    s.programs = nullptr;
    s.desktop = nullptr;
  }

  Messages open(const std::string& program, const Values& arguments,
                std::initializer_list<Stage::Step> keys) {
    return stage.play(keys, [&] { programs.find(program)->run(s, arguments); });
  }

  /// The exit, the help and the text edits, which do not act on records.
  static constexpr std::string_view kNotOnRecords[] = {
      "CmdbhSal", "cmdAyuda", "CmdbhCut", "CmdbhCopi", "CmdbhgPega", "CmdbhDesH", "CmdbhReH"};

  /// Presses every other button shown on both toolbars.
  Stage::Step press_every_button() {
    return [this] {
      forms::Toolbars& bars = *app.toolbars;
      for (forms::TbrBarraHBase* bar :
           std::initializer_list<forms::TbrBarraHBase*>{&bars.goBHGral, &bars.goBHNavegar}) {
        for (const auto& member : bar->members()) {
          const std::string_view name = member.name;
          if (!member.action->isVisible() || member.indicator ||
              std::ranges::count(kNotOnRecords, name) > 0) {
            continue;
          }
          member.action->trigger();
        }
      }
    };
  }

  Stage stage;
  Programs programs;
  forms::App app{s};
};

/// The title and text of every message box shown while it lives.
struct ShownBoxes : QObject {
  ShownBoxes() { qApp->installEventFilter(this); }
  ~ShownBoxes() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show && box->icon() == QMessageBox::Warning) {
      shown.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
    }
    return false;
  }
  std::vector<std::string> shown;
};

// Over a master, what a lookup has to say waits in a box until the user has read it.
TEST_F(DataForm, OverAMasterAMessageIsABox) {
  ShownBoxes boxes;
  open("PROVEEDO", {"P1"}, {"{CLICK txtpago}{HOME}{SHIFT+END}ZZ{TAB}{ESC}"});
  open("ARTICULO", {"A1"}, {"{CLICK Medidas y divisa}{CLICK txtdivisa}XYZ{TAB}{ESC}"});
  EXPECT_THAT(boxes.shown,
              ElementsAre("Atención: No existe la forma de pago ZZ. Pulse F4 para ver la lista.",
                          "Atención: No existe la divisa XYZ. Pulse F4 para ver la lista."));
}

// Without the rights, neither the keys nor the buttons save or delete, with a layer (the payment
// methods) or without one (the suppliers).
TEST_F(DataForm, TheHotKeysFollowTheFormsOwnRights) {
  for (const char* process : {"PROVEEDO", "FPAGO"}) {
    add(derechos, {derechos.usuario = "ADM", derechos.programa = process, derechos.permiso = true,
                   derechos.altas = false, derechos.bajas = false, derechos.modifica = false,
                   derechos.consulta = true});
  }
  const std::vector<std::string> suppliers = rows_of(db, {proveedo.codigo, proveedo.nombre});
  const std::vector<std::string> methods = rows_of(db, {fpago.numero, fpago.descripcio});
  const auto toolbar_state = [&] {
    EXPECT_FALSE(app.toolbars->goBHNavegar.is_enabled("CmdbhSalvar"));
    EXPECT_FALSE(app.toolbars->goBHGral.is_enabled("CmdbhgrlDel"));
    EXPECT_FALSE(app.toolbars->goBHGral.is_enabled("Cmdbhgrl5"));
  };
  const struct {
    const char* program;
    const char* code;
    const char* field;  ///< A field that the user changes.
  } forms[] = {{"PROVEEDO", "P1", "txtnombre"}, {"FPAGO", "30", "txtdescripcio"}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.program);
    const Messages said = open(form.program, {form.code},
                               {std::string("{CLICK ") + form.field + "}Cambiado{TAB}",
                                toolbar_state, "{F2}{CTRL+F2}", press_every_button(), "{ESC}"});
    EXPECT_THAT(said, Contains("No tiene permiso para modificar registros"));
    EXPECT_THAT(said, Contains("No tiene permiso para borrar registros"));
    EXPECT_THAT(said, Not(Contains("¿Salvar este registro?")));
    EXPECT_THAT(said, Not(Contains("¿Borrar este registro?")));
  }
  EXPECT_EQ(rows_of(db, {proveedo.codigo, proveedo.nombre}), suppliers);
  EXPECT_EQ(rows_of(db, {fpago.numero, fpago.descripcio}), methods);

  // A new one is refused as well.
  const Messages said = open("PROVEEDO", {}, {"ZZ{TAB}Otro{TAB}{F2}{ESC}"});
  EXPECT_THAT(said, ElementsAre("No tiene Permiso para Dar Altas"));
  EXPECT_THAT(rows_of(db, {proveedo.codigo}, proveedo.codigo == "ZZ"), IsEmpty());
}

// While the screen designer is on a form, no key or button reads or changes a record.
TEST_F(DataForm, InEditModeNoKeyOrButtonTouchesARecord) {
  app.oEditMode = forms::EditMode{.cFicheroSet = folder / "frmproveedo"};
  const std::vector<std::string> before =
      rows_of(db, {proveedo.codigo, proveedo.nombre}, proveedo.empresa == "0001");
  const Messages said =
      open("PROVEEDO", {"P1"},
           {"{CLICK txtcodigo}P2{TAB}Cambiado{TAB}",
            "{F2}{CTRL+F2}{F5}{F4}{F11}{F12}{CTRL+F11}{CTRL+F12}", press_every_button(),
            [&] {
              EXPECT_EQ(stage.shown("txtcodigo"), "P2");
              EXPECT_EQ(stage.shown("txtnombre"), "Cambiado");
            },
            "{ESC}"});
  // Only the notices that say why.
  EXPECT_THAT(said, testing::Each(testing::AnyOf(testing::HasSubstr("MODO EDICION"),
                                                 testing::HasSubstr("Modo Edición"))));
  EXPECT_EQ(rows_of(db, {proveedo.codigo, proveedo.nombre}, proveedo.empresa == "0001"), before);
}

/// A layer whose document waits for a re-post, which notes the company that it was run in.
class PendingLayer : public forms::CapaGenerica {
 public:
  PendingLayer(Session& session, std::vector<std::string>& log)
      : CapaGenerica(session, {.header = fpago, .key = {fpago.empresa, fpago.numero}}), log_(log) {
    lModoEspecial = true;
  }
  void cambiar() override {
    log_.push_back("re-post in " + s.empresa_actual);
    lModoEspecial = false;
  }

 private:
  std::vector<std::string>& log_;
};

class PendingForm : public forms::FrmBasicoDatos {
 public:
  PendingForm(forms::App& app, std::vector<std::string>& log)
      : FrmBasicoDatos(app, "frmpending", 400, 200) {
    tabla_principal = &fpago;
    cPermisoProceso = "FPAGO";
    cNombre_Clase_Capa = [&log](FrmBasicoDatos& form) {
      return std::make_unique<PendingLayer>(form.s, log);
    };
  }
};

TEST_F(DataForm, AChangeOfCompanyRepostsFirstAndReadsTheNewCompanysSettingsAfter) {
  db.insert(empresa, {empresa.empresa = "0002", empresa.nombre = "SEGUNDA EMPRESA"});
  std::vector<std::string> log;
  PendingForm form(app, log);
  stage.play({"{F9}",
              [&] {
                EXPECT_THAT(log, ElementsAre("re-post in 0001"));
                EXPECT_EQ(stage.title(), "Empresas Actual");
              },
              "{DOWN}{ENTER}",
              [&] {
                EXPECT_EQ(s.empresa_actual, "0002");
                EXPECT_EQ(s.sys_nombre, "SEGUNDA EMPRESA");
                EXPECT_EQ(form.cabecera().get(fpago.empresa), "0002");
              },
              "{ESC}"},
             [&] { forms::open_data_form(form); });
  EXPECT_THAT(log, ElementsAre("re-post in 0001"));
}

/// A form of the suppliers, without a layer, whose hot keys can be pressed from inside what it
/// runs.
class SupplierForm : public forms::FrmBasicoDatos {
 public:
  explicit SupplierForm(forms::App& app) : FrmBasicoDatos(app, "frmsuppliers", 400, 200) {
    tabla_principal = &proveedo;
    clave = {proveedo.empresa, proveedo.codigo};
    lIgnorarPermisos = true;
  }
  /// Whether the form took F6, which it swallows and does nothing with.
  bool takes_f6() { return key_press(QKeyEvent(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier)); }
};

// A listing, a print and a jump put the form's hot keys aside while they run, and give them back.
TEST_F(DataForm, ListingsPrintsAndJumpsPutTheHotKeysAsideWhileTheyRun) {
  SupplierForm form(app);
  std::vector<std::string> log;
  const auto note = [&](std::string what) {
    log.push_back(what + (form.takes_f6() ? " with the keys" : " without the keys"));
  };
  form.cDoListados = "LISTADO_PRUEBA";
  form.cExprImprimir = [&] { note("print"); };
  programs.add({.name = "LISTADO_PRUEBA", .run = [&](Session&, const Values&) {
                  note("listing");
                  return Values{};
                }});
  programs.add({.name = "RUTINA_PRUEBA", .run = [&](Session&, const Values& given) {
                  note("jump");
                  return given;
                }});
  stage.play({[&] {
                form.Listado();
                EXPECT_TRUE(form.takes_f6());
                form.Imprimir();
                EXPECT_TRUE(form.takes_f6());
                // The routine gets exactly its three arguments, in order.
                EXPECT_EQ(form.salto("RUTINA_PRUEBA", {Int(1), std::string("dos"), true}),
                          (Values{Int(1), std::string("dos"), true}));
                EXPECT_TRUE(form.takes_f6());
              },
              "{ESC}"},
             [&] { forms::open_data_form(form); });
  EXPECT_THAT(log, ElementsAre("listing without the keys", "print without the keys",
                               "jump without the keys"));
}

/// The suppliers through a layer whose currency switch turns the stored flag over.
class CurrencyLayer : public forms::CapaGenerica {
 public:
  CurrencyLayer(Session& session, std::vector<std::string>& log)
      : CapaGenerica(session, {.header = proveedo, .key = {proveedo.empresa, proveedo.codigo}}),
        log_(log) {}
  void Cambiar_Moneda(bool to_euros) override {
    log_.push_back(to_euros ? "to euros" : "to pesetas");
    s.db.update(proveedo, {proveedo.en_euro = to_euros},
                proveedo.codigo == as<std::string>(key()[1]));
  }

 private:
  std::vector<std::string>& log_;
};

class CurrencyForm : public forms::FrmBasicoDatos {
 public:
  CurrencyForm(forms::App& app, std::vector<std::string>& log)
      : FrmBasicoDatos(app, "frmcurrency", 400, 200) {
    tabla_principal = &proveedo;
    lIgnorarPermisos = true;
    lCamb_moneda = true;
    cNombre_Clase_Capa = [&log](FrmBasicoDatos& form) {
      return std::make_unique<CurrencyLayer>(form.s, log);
    };
  }
};

// Ctrl+E converts the shown document to the other currency, unless it is in the obligatory one
// already or the form does not allow it.
TEST_F(DataForm, TheCurrencySwitchKeepsToTheObligatoryCurrency) {
  add(proveedo, {proveedo.codigo = "PTA", proveedo.en_euro = false});
  add(proveedo, {proveedo.codigo = "EUR", proveedo.en_euro = true});
  const std::string obligatory =
      "No se puede cambiar de moneda pues ya está en la moneda obligatoria";
  const struct {
    const char* obliga;
    const char* code;
    bool allowed;
    std::vector<std::string> done;  ///< After two switches.
    std::vector<std::string> said;
  } cases[] = {
      {"E", "EUR", true, {}, {obligatory, obligatory}},
      {"E", "PTA", true, {"to euros"}, {obligatory}},
      {"P", "PTA", true, {}, {obligatory, obligatory}},
      {"P", "EUR", true, {"to pesetas"}, {obligatory}},
      {"", "EUR", true, {"to pesetas", "to euros"}, {}},
      {"", "EUR", false, {}, {2, "En esta pantalla no se puede realizar este Cálculo"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.obliga) + " " + each.code);
    s.sy_oblig = each.obliga;
    std::vector<std::string> log;
    CurrencyForm form(app, log);
    form.lCamb_moneda = each.allowed;
    const bool in_euros = std::string_view(each.code) == "EUR";
    const Messages said = stage.play(
        {[&] {
           form.Encontrar({s.empresa_actual, std::string(each.code)});
         },
         "{CTRL+E}{CTRL+E}",
         [&] {
           const bool now = in_euros != (each.done.size() % 2 == 1);
           EXPECT_EQ(as<bool>(form.cabecera()[proveedo.en_euro]), now);
           EXPECT_EQ(app.toolbars->goBHGral.member("ChkbhEuro")->action->isChecked(), now);
         },
         "{ESC}"},
        [&] { forms::open_data_form(form); });
    EXPECT_EQ(log, each.done);
    EXPECT_EQ(said, each.said);
    db.update(proveedo, {proveedo.en_euro = in_euros}, proveedo.codigo == each.code);
  }
}

/// Three steps; the second needs a name, and leads back to the first.
class NameWizard : public forms::FrmAsistente {
 public:
  explicit NameWizard(forms::App& app)
      : FrmAsistente(app, "frmwizard", 520, 300, 3),
        nombre(Pgfasistente1.page(2).add<forms::TextBox>("txtnombre", {12, 12, 300})) {
    cElCaption = [] { return std::string("Alta"); };
    nombre.on_valid = [this] {
      refresca();
      return true;
    };
  }
  forms::TextBox& nombre;

  std::string ok_aceptar() override {
    if (nPasoActual() == 2 && trim(as<std::string>(nombre.value())).empty()) {
      return "Falta el nombre ";
    }
    return {};
  }

 protected:
  void RellenarTablas() override {
    aPasoCaption = {"", "Bienvenida", "Nombre", "Fin"};
    aPasoSiguiente = {0, 2, 3, 0};
    aPasoAnterior = {0, 1, 1, 2};
    aPasoUltimo = {false, false, false, true};
  }
};

// The wizard goes forward and back by its tables, holds on a step whose check fails, finishes
// from its last step and can be cancelled from any; it stays for its caller to read.
TEST_F(DataForm, AWizardStepsForwardAndBackAndEndsAcceptedOrCancelled) {
  NameWizard wizard(app);
  const auto on_step = [&](int step, std::string_view next, bool back) {
    return [&wizard, &stage = stage, step, next = std::string(next), back] {
      EXPECT_EQ(wizard.nPasoActual(), step);
      EXPECT_EQ(stage.shown("cmdSiguiente"), next);
      EXPECT_EQ(stage.enabled("cmdAnterior"), back);
    };
  };
  const Messages said =
      stage.play({on_step(1, "&Siguiente >", false),
                  [&] {
                    EXPECT_EQ(wizard.cmdAnterior.widget().toolTip().toStdString(),
                              "No hay paso previo al que regresar");
                    EXPECT_EQ(stage.title(), "Alta Bienvenida");
                  },
                  "{CLICK cmdSiguiente}", on_step(2, "&Siguiente >", true),
                  [&] {
                    EXPECT_FALSE(stage.enabled("cmdSiguiente"));
                    EXPECT_EQ(stage.shown("LblIncidencia"), "Falta el nombre");
                  },
                  // F2 accepts only a step that passes.
                  "{F2}", "{CLICK txtnombre}Ana{TAB}",
                  [&] {
                    EXPECT_TRUE(stage.enabled("cmdSiguiente"));
                    EXPECT_EQ(stage.shown("LblIncidencia"), "");
                  },
                  "{CLICK cmdSiguiente}", on_step(3, "&Terminar", true), "{CLICK cmdAnterior}",
                  on_step(2, "&Siguiente >", true), "{CLICK cmdSiguiente}{CLICK cmdSiguiente}"},
                 [&] {
                   ASSERT_TRUE(wizard.Init(false, 1));
                   wizard.run();
                 });
  EXPECT_THAT(said, ElementsAre("Falta el nombre "));
  EXPECT_EQ(wizard.uRetVal, Value(true));
  EXPECT_FALSE(wizard.shown());

  for (const char* cancel : {"{CLICK cmdCancelar}", "{ESC}"}) {
    SCOPED_TRACE(cancel);
    NameWizard again(app);
    stage.play({"{CLICK cmdSiguiente}", cancel}, [&] {
      ASSERT_TRUE(again.Init(false, 1));
      again.uRetVal = true;
      again.run();
    });
    EXPECT_EQ(again.uRetVal, Value(false));
  }
}

/// A dialog-style form that needs a name.
class NameDialog : public forms::FrmDatos2 {
 public:
  explicit NameDialog(forms::App& app)
      : FrmDatos2(app, "frmname", 400, 120),
        nombre(add<forms::TextBox>("txtnombre", {12, 12, 300})) {}
  forms::TextBox& nombre;
  std::string ok_aceptar() override {
    return trim(as<std::string>(nombre.value())).empty() ? "Falta el nombre" : "";
  }
};

// Only F2, F4 and Esc act on a dialog-style form; F2 accepts once its check passes.
TEST_F(DataForm, ADialogFormAcceptsOnlyWhatPassesItsCheck) {
  NameDialog dialog(app);
  const Messages said =
      stage.play({"{F3}{F5}{F9}{F11}{F12}{SHIFT+F2}{F2}",
                  [&] {
                    EXPECT_TRUE(dialog.shown());
                    EXPECT_EQ(dialog.uRetVal, Value(false));
                    EXPECT_TRUE(app.toolbars->goBHGral.is_visible("CmdbhAceptar"));
                    EXPECT_FALSE(app.toolbars->goBHGral.is_visible("CmdbhgrlDel"));
                    EXPECT_FALSE(app.toolbars->goBHNavegar.visible());
                  },
                  "Ana{F2}"},
                 [&] { forms::open_data_form(dialog); });
  EXPECT_THAT(said, ElementsAre("Falta el nombre"));
  EXPECT_EQ(dialog.uRetVal, Value(true));
}

/// A supplier form of the suite's kind, whose key fields have no list of their own: the code,
/// and a payment method on each of two pages.
class KeyedSupplierForm : public SupplierForm {
 public:
  explicit KeyedSupplierForm(forms::App& app) : SupplierForm(app) {
    set_size(520, 200);
    auto& key = add<forms::CntClave>("cntcodigo", {12, 12, 120, 24});
    key.lesPrincipal = true;
    key.SQLIndice = 0;
    codigo = &key.add<forms::TextBox>("txtcodigo", {0, 0, 120}, "proveedo.codigo", "@!");
    codigo->on_valid = [this] {
      if (codigo->changed()) Encontrar({s.empresa_actual, as<std::string>(codigo->value())});
      return true;
    };
    add<forms::TextBox>("txtnombre", {140, 12, 360}, "proveedo.nombre");
    auto& pages = add<forms::PageFrame>("Paginas1", {12, 48, 496, 140});
    for (int number : {1, 2}) {
      forms::Page& page = pages.add_page("Page" + std::to_string(number), "Página");
      auto& method = page.add<forms::CntClave>("cntpago", {12, 12, 60, 24});
      method.add<forms::TextBox>("txtpago" + std::to_string(number), {0, 0, 60}, "proveedo.pago");
      method.Validar = [this, number] { ++validated[number - 1]; };
    }
  }
  forms::TextBox* codigo;
  int validated[2] = {0, 0};
};

// A key field without a list of its own lists the file with the finder that the form names, and
// the form shows the row chosen. Only the secondary key fields that show are validated.
TEST_F(DataForm, AKeyFieldWithoutAListOfItsOwnOpensTheFormsFinder) {
  KeyedSupplierForm form(app);
  const Messages said = stage.play(
      {"{F4}",
       [&] {
         EXPECT_EQ(stage.title(), "Para buscar situese en el campo y teclee las priemras letras");
       },
       "P3{ENTER}",
       [&] {
         EXPECT_EQ(stage.shown("txtnombre"), "GREAT PLAINS TOOL WORKS INC.");
         EXPECT_EQ(form.validated[1], 0);
         EXPECT_GT(form.validated[0], 0);
         // The walk up from a field stops short of the form.
         forms::Control* method = form.find("txtpago1");
         EXPECT_EQ(form.BuscaSC(method, "TEXTBOX"), method);
         auto* page = static_cast<forms::Container*>(form.find("Page1"));
         EXPECT_EQ(form.BuscaSC(method, "Container"), page->member("cntpago"));
         EXPECT_EQ(form.BuscaSC(method, "page"), page);
         EXPECT_EQ(form.BuscaSC(method, "form"), nullptr);
         EXPECT_EQ(form.BuscaSC(method, "grid"), nullptr);
         form.cIncBusc = "ninguno";
       },
       "{F4}{ESC}"},
      [&] { forms::open_data_form(form); });
  EXPECT_THAT(said, ElementsAre("No se puede buscar en este campo"));
}

// The dialog variant of the general toolbar, on a dialog: its exit never asks to leave the
// application, and its accept keeps to the form's check. Each separator shows with the button
// that it follows.
TEST_F(DataForm, TheDialogToolbarServesADialogForm) {
  NameDialog dialog(app);
  std::unique_ptr<forms::TbrGral2> bar;
  const auto shown = [&] {
    std::vector<std::string> names;
    for (const auto& member : bar->members()) {
      if (member.action->isVisible()) names.push_back(member.name);
    }
    return names;
  };
  const Messages said = stage.play(
      {[&] {
         bar = std::make_unique<forms::TbrGral2>(app);
         EXPECT_THAT(
             shown(),
             ElementsAre("CmdbhSal", "CntseparadorEscape", "CmdbhgrlLista", "CmdbhCut", "CmdbhCopi",
                         "CmdbhgPega", "CmdbhDesH", "CmdbhReH", "CntseparadorRehacer",
                         "CmdbhAceptar", "cmdAyuda", "CntseparadorAceptar", "CntseparadorDialogo"));
         EXPECT_EQ(bar->member("CmdbhAceptar")->action->toolTip(), "Aceptar (F2)");
         // The dialog's own layout of the shared bar is the same.
         forms::TbrGral& shared = app.toolbars->goBHGral;
         for (const auto& member : shared.members()) {
           EXPECT_EQ(member.action->isVisible(), bar->is_visible(member.name)) << member.name;
         }
         bar->set_visible("CmdbhgrlDel", true);
         EXPECT_TRUE(bar->is_visible("CntseparadorBorrar"));
         bar->member("CmdbhAceptar")->action->trigger();
       },
       "Ana", [&] { bar->member("CmdbhSal")->action->trigger(); }},
      [&] { forms::open_data_form(dialog); });
  EXPECT_THAT(said, ElementsAre("Falta el nombre"));
  EXPECT_EQ(dialog.uRetVal, Value(false));
  EXPECT_FALSE(dialog.shown());
}

// The plain bar of a form: two buttons that close, apart, and do nothing of themselves.
TEST_F(DataForm, ThePlainBarHasTwoCloseButtonsThatDoNothingOfThemselves) {
  NameDialog dialog(app);
  forms::TbrBarraH bar(app);
  EXPECT_EQ(bar.caption(), "BarraH");
  std::vector<std::string> names;
  for (const auto& member : bar.members()) names.push_back(member.name);
  EXPECT_THAT(names, ElementsAre("Cmdbh1", "Separator1", "Cmdbh2"));
  EXPECT_FALSE(bar.member("Cmdbh1")->action->icon().isNull());
  const Messages said = stage.play(
      {[&] { dialog.dock_above(bar.bar()); }, "{CLICK BarraH.Cmdbh1}{CLICK BarraH.Cmdbh2}",
       [&] { EXPECT_TRUE(dialog.shown()); }, "{ESC}"},
      [&] { forms::open_data_form(dialog); });
  EXPECT_THAT(said, IsEmpty());
}

}  // namespace
}  // namespace compras::test
