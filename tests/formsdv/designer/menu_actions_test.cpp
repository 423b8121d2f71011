// Each action of the designer's menus, chosen with the mouse: what it does to the form at once,
// what it leaves in the customisation table, and what the form looks like when it is opened again.

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>

#include "designer_fixture.h"
#include "formsdv/controls/grid.h"
#include "formsdv/controls/text_box.h"

namespace compras::test {
namespace {

using forms::Customisation;
using forms::ObjectRow;
using testing::Contains;
using testing::IsEmpty;

// Plays a table of cases against the running program and checks each one in two sessions. The
// first session runs DISENO, opens a form by keys, performs the action, inspects the live controls
// and leaves with Escape. The customisation table is then read back from disk, and the second
// session runs the form's own program, where the change must show without a message. The supplier
// form and the payment-method grid share one parameterised body, each case carrying a pointer to
// the form it needs. The tests after it cover what does not fit that pattern: successive designs
// of one grid, what the menus offer, and the edit permissions on the form's window.
constexpr std::string_view kNextLoad = "Los Cambios se verán la Próxima vez que Cargue la Pantalla";

/// A form that the designer offers, by its place in the designer's list.
struct Designed {
  // Pressed in the designer's list, which starts on its first entry: four {DOWN} before {ENTER}
  // reach the fifth.
  std::string choose;  // Keys that choose the user's own table of it.
  // Opens the form directly in the second session, without going through DISENO.
  std::string program;
  // The table's file name with its extension; its stem is passed separately when the table is
  // read.
  std::string file;
};
const Designed kSuppliers{"{ENTER}", "PROVEEDO", "FRMPROVEEDO.DBF"};
const Designed kPaymentMethods{"{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", "FPAGO", "FRMFPAGO.DBF"};

// An empty `at_once` or `said` is skipped, but `stored` and `reopened` are called unconditionally.
// A case with nothing to check there still has to supply a function, since calling an empty
// std::function throws.
struct MenuCase {
  // Becomes part of the GoogleTest name, so it must be unique within its suite and hold nothing
  // but ASCII letters, digits and underscores. That is why the names are written without accents
  // or "ñ".
  std::string name;
  // When empty, no table is written beforehand and the action starts from the plain form.
  std::vector<ObjectRow> kept;     // The table before the action.
  std::vector<Stage::Step> steps;  // In the designer, once the form is open.
  std::string said;                // A message that the action must show.
  // Runs as the last step before Escape, while the designed form is still open and its controls
  // can be read.
  std::function<void(const SupplierDesign&)> at_once;
  std::function<void(const Customisation&)> stored;
  std::function<void(const SupplierDesign&)> reopened;
  // Points at a constant with static storage, so copies of the case may share it. Cases for
  // another form must replace it, as on_payment_methods() does.
  const Designed* form = &kSuppliers;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures; without it
// the parameter would be dumped as raw bytes.
void PrintTo(const MenuCase& action, std::ostream* out) { *out << action.name; }

// Works on its own copy of the row, so a shared constant such as kRenamed can be built from a
// plain row() in one expression and no other case sees the change.
ObjectRow with(ObjectRow row, const std::function<void(ObjectRow&)>& change) {
  change(row);
  return row;
}

// Overrides a control that the form already has, whose own caption is "Nombre:". Cases that drop
// this row expect that caption to come back.
const ObjectRow kRenamed = with(row("lblnombre", "label", "frmproveedo.lblnombre"),
                                [](ObjectRow& r) { r.caption = "Razón social:"; });
// Describes an object that exists nowhere but in the table. Dropping its row therefore makes the
// object disappear, where dropping kRenamed's restores a default.
const ObjectRow kAddedNote =
    with(row("_lnota", "label", "frmproveedo._lnota"), [](ObjectRow& r) { r.caption = "Nota"; });
// Left 300, top 400, width 300, height 150. Clicks at an offset of 100,80 within the frame land
// inside those 300 by 150, on the page that fills it.
const ObjectRow kFrame = with(row("_pmarco", "pageframe", "frmproveedo._pmarco"), [](ObjectRow& r) {
  r.bounds = {300, 400, 300, 150};
});
// Its hierarchy runs through `_pmarco`, so any case that keeps this row must keep kFrame as well,
// placed before it.
const ObjectRow kPage = with(row("_ppagina", "page", "frmproveedo._pmarco._ppagina"),
                             [](ObjectRow& r) { r.caption = "Otros"; });
// Puts a label on kPage, so it needs both kFrame and kPage in the same table. The name is also the
// last part of the hierarchy: "_luno" gives "frmproveedo._pmarco._ppagina._luno".
ObjectRow on_page(std::string name) {
  return with(row(name, "label", "frmproveedo._pmarco._ppagina." + name),
              [](ObjectRow& r) { r.caption = "En la página"; });
}

// Chooses a font in the picker, whose lists are Qt's own.
void pick_font(const QFont& font) {
  // The cast gives null when no modal window is open or when it is something other than a font
  // dialog; the assertion then ends this step before the pointer is used. The font is just
  // selected here, and the {ENTER} step that follows accepts it.
  auto* picker = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
  ASSERT_TRUE(picker);
  picker->setCurrentFont(font);
}

// Colours are typed as #rrggbb but held with red in the low byte, so "#ffff00" becomes 0x00ffff
// and "#e0f0ff" becomes 0xfff0e0. The position window takes top, left, height and width in that
// order, while Rect lists left, top, width and height. When an added object is to be put back to
// its default, a confirmation follows: "Sí" drops the row, while a bare {ENTER} takes the default
// answer and keeps it.
std::vector<MenuCase> supplier_cases() {
  using forms::Font;
  // Family, size, bold and italic, matching the QFont that pick_font() receives in the first case.
  const Font big{"Noto Sans", 16, true, true};
  return {
      {.name = "FuenteSustituyeLaDelMismoRenglon",
       .kept = {kRenamed},
       .steps = {"{RCLICK lblnombre}{CLICK Cambiar Fuente}",
                 [] { pick_font(QFont("Noto Sans", 16, QFont::Bold, true)); }, "{ENTER}"},
       .at_once = [=](auto& t) { EXPECT_EQ(t.live("lblnombre").font(), big); },
       .stored =
           [=](const Customisation& c) {
             // The renamed label already had a row. Still finding one proves that the font went
             // into it instead of into a second row for the same control, and the size must be
             // asserted before indexing.
             ASSERT_EQ(c.rows.size(), 1u);
             EXPECT_EQ(c.rows[0].font, big);
             // The caption set by the earlier row has to survive a change of font.
             EXPECT_EQ(c.rows[0].caption, "Razón social:");
           },
       .reopened =
           [=](auto& t) {
             EXPECT_EQ(t.live("lblnombre").font(), big);
             EXPECT_EQ(t.live("lblnombre").caption(), "Razón social:");
           }},
      {.name = "ColorFondo",
       .steps = {"{RCLICK txtnombre}{CLICK Cambiar Color Fondo}{ALT+H}{CTRL+A}#ffff00{ENTER}"},
       .at_once = [](auto& t) { EXPECT_EQ(t.live("txtnombre").backcolor(), 0x00ffff); },
       .stored =
           [](const Customisation& c) {
             ASSERT_EQ(c.rows.size(), 1u);
             EXPECT_EQ(c.rows[0].backcolor, 0x00ffff);
             // A row created for a colour change also carries the control's data source, not just
             // the property that was changed.
             EXPECT_EQ(c.rows[0].ctrlsource, "proveedo.nombre");
           },
       .reopened = [](auto& t) { EXPECT_EQ(t.live("txtnombre").backcolor(), 0x00ffff); }},
      {.name = "ColorLetraDeUnBotonNuevo",
       .kept = {with(row("_bhola", "commandbutton", "frmproveedo._bhola"),
                     [](ObjectRow& r) { r.caption = "Hola"; })},
       .steps = {"{RCLICK Hola}{CLICK Cambiar Color Letra}{ALT+H}{CTRL+A}#0000ff{ENTER}"},
       .at_once = [](auto& t) { EXPECT_EQ(t.captioned("Hola")->forecolor(), 0xff0000); },
       .stored =
           [](const Customisation& c) {
             ASSERT_EQ(c.rows.size(), 1u);
             EXPECT_EQ(c.rows[0].forecolor, 0xff0000);
           },
       .reopened =
           [](auto& t) {
             // captioned() gives a pointer that is null when no object has that caption, so a
             // button that failed to reappear stops the check here instead of being dereferenced.
             ASSERT_TRUE(t.captioned("Hola"));
             EXPECT_EQ(t.captioned("Hola")->forecolor(), 0xff0000);
           }},
      {.name = "MascaraDeEntrada",
       .steps = {"{RCLICK txtcif}{CLICK Cambiar Máscara de Entrada}{CTRL+A}A99999999{ENTER}"},
       .stored = [](const Customisation& c) { EXPECT_EQ(c.rows.at(0).inputmask, "A99999999"); },
       .reopened =
           [](auto& t) {
             // live() returns the general control type, so the mask is reached through a cast. The
             // cast is unchecked and relies on `txtcif` being a text box.
             EXPECT_EQ(static_cast<const forms::TextBox&>(t.live("txtcif")).inputmask(),
                       "A99999999");
           }},
      {.name = "PosicionYTamanio",
       .steps = {"{RCLICK txtnombre}{CLICK Cambiar Posición/Tamaño}"
                 "100{TAB}200{TAB}30{TAB}300{TAB}{CLICK Aceptar}"},
       .at_once =
           [](auto& t) {
             // Typed as 100, 200, 30, 300 for top, left, height and width, hence left 200, top
             // 100, width 300 and height 30.
             EXPECT_EQ(t.live("txtnombre").bounds(), (forms::Rect{200, 100, 300, 30}));
           },
       .stored =
           [](const Customisation& c) {
             EXPECT_EQ(c.rows.at(0).bounds, (forms::Rect{200, 100, 300, 30}));
           },
       .reopened =
           [](auto& t) {
             EXPECT_EQ(t.live("txtnombre").bounds(), (forms::Rect{200, 100, 300, 30}));
           }},
      // Far enough for every step of the drag to count: the name's label starts at 16, 48.
      {.name = "ArrastrarLoMueveLoArrastrado",
       .steps = {"{DRAG lblnombre @60,40}"},
       .at_once =
           [](auto& t) {
             // The label starts at 16, 48 and is dragged by 60, 40: 16 + 60 = 76 and 48 + 40 = 88.
             // Its width of 130 must come through the drag unchanged.
             EXPECT_EQ(t.live("lblnombre").bounds(), (forms::Rect{76, 88, 130}));
           },
       .stored =
           [](const Customisation& c) {
             ASSERT_EQ(c.rows.size(), 1u);
             EXPECT_EQ(c.rows[0].bounds, (forms::Rect{76, 88, 130}));
           },
       .reopened =
           [](auto& t) {
             EXPECT_EQ(t.live("lblnombre").bounds(), (forms::Rect{76, 88, 130}));
           }},
      {.name = "ReferenciaAlPortapapeles",
       .steps = {"{RCLICK txttel1}{CLICK Referencia al Portapapeles}"},
       .at_once =
           [](auto&) {
             // The reference starts with `thisform` and not with the form's name. The action
             // touches nothing but the clipboard, so the table must stay without rows.
             EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "thisform.txttel1");
           },
       .stored = [](const Customisation& c) { EXPECT_THAT(c.rows, IsEmpty()); },
       .reopened = [](auto&) {}},
      {.name = "HacerInaccesible",
       .steps = {"{RCLICK txtdp}{CLICK Hacer Inaccesible}"},
       .at_once = [](auto& t) { EXPECT_FALSE(t.live("txtdp").enabled()); },
       .stored =
           [](const Customisation& c) {
             ASSERT_EQ(c.rows.size(), 1u);
             EXPECT_FALSE(c.rows[0].enabled);
             // Enabled and visible are separate flags, and disabling a control must not hide it.
             EXPECT_TRUE(c.rows[0].visible);
           },
       .reopened = [](auto& t) { EXPECT_FALSE(t.live("txtdp").enabled()); }},
      {.name = "VolverAPonerPorDefecto",
       .kept = {kAddedNote, kRenamed},
       .steps = {"{RCLICK lblnombre}{CLICK Volver a Poner por Defecto}"},
       .said = std::string(kNextLoad),
       // Until the form is loaded again.
       .at_once = [](auto& t) { EXPECT_EQ(t.live("lblnombre").caption(), "Razón social:"); },
       .stored =
           [](const Customisation& c) {
             // Both rows were kept beforehand; the label's is gone and the added note's must
             // remain.
             ASSERT_EQ(c.rows.size(), 1u);
             EXPECT_EQ(c.rows[0].name, "_lnota");
           },
       .reopened = [](auto& t) { EXPECT_EQ(t.live("lblnombre").caption(), "Nombre:"); }},
      {.name = "VolverAPonerPorDefectoUnObjetoAnadidoSiSeConfirma",
       .kept = {kAddedNote, kRenamed},
       .steps = {"{RCLICK _lnota}{CLICK Volver a Poner por Defecto}{CLICK Sí}"},
       .said = std::string(kNextLoad),
       .stored = [](const Customisation& c) { EXPECT_EQ(c.rows.at(0).name, "lblnombre"); },
       .reopened = [](auto& t) { EXPECT_FALSE(t.captioned("Nota")); }},
      {.name = "VolverAPonerPorDefectoUnObjetoAnadidoSinConfirmar",
       .kept = {kAddedNote},
       .steps = {"{RCLICK _lnota}{CLICK Volver a Poner por Defecto}{ENTER}"},
       .stored = [](const Customisation& c) { EXPECT_EQ(c.rows.size(), 1u); },
       .reopened = [](auto& t) { EXPECT_TRUE(t.captioned("Nota")); }},
      {.name = "BorrarContenedor",
       .kept = {kFrame, kPage, kRenamed},
       .steps = {"{RCLICK _pmarco @100,80}{CLICK Borrar Contenedor}"},
       .said = std::string(kNextLoad),
       .stored =
           [](const Customisation& c) {
             // The container removed is the page under the pointer. Its frame keeps its row, and
             // so does the label, which lies outside the container.
             ASSERT_EQ(c.rows.size(), 2u);
             EXPECT_EQ(c.rows[0].name, "_pmarco");
             EXPECT_EQ(c.rows[1].name, "lblnombre");
           },
       .reopened = [](auto& t) { EXPECT_FALSE(t.captioned("Otros")); }},
      {.name = "BorrarContenedorConDosObjetosSeNiega",
       .kept = {kFrame, kPage, on_page("_luno"), on_page("_ldos")},
       .steps = {"{RCLICK _pmarco @100,80}{CLICK Borrar Contenedor}"},
       .said = "¡Debe eliminar TODOS los Objetos dentro del Contenedor antes.",
       .stored = [](const Customisation& c) { EXPECT_EQ(c.rows.size(), 4u); },
       .reopened = [](auto& t) { EXPECT_TRUE(t.captioned("Otros")); }},
      {.name = "Browse",
       .kept = {kAddedNote, kRenamed},
       // It starts on the first row's source; the caption is three columns to the left.
       .steps = {"{RCLICK frmproveedo @600,330}{CLICK BROWSE}"
                 "{DOWN}{LEFT}{LEFT}{LEFT}{F2}{CTRL+A}Proveedor:{ENTER}{CLICK Cerrar}"},
       .stored = [](const Customisation& c) { EXPECT_EQ(c.rows.at(1).caption, "Proveedor:"); },
       .reopened = [](auto& t) { EXPECT_EQ(t.live("lblnombre").caption(), "Proveedor:"); }},
      {.name = "EliminarTodo",
       .kept = {kAddedNote, kRenamed},
       .steps = {"{RCLICK frmproveedo @600,330}{CLICK Eliminar Todo}{CLICK Sí}"},
       .said = std::string(kNextLoad),
       .stored = [](const Customisation& c) { EXPECT_THAT(c.rows, IsEmpty()); },
       .reopened =
           [](auto& t) {
             // The two rows vanish with different results: the added note is no longer there, and
             // the form's own label returns to its default caption.
             EXPECT_FALSE(t.captioned("Nota"));
             EXPECT_EQ(t.live("lblnombre").caption(), "Nombre:");
           }},
      // A data form's own caption is rebuilt at every refresh, so a page shows it.
      {.name = "TituloDelContenedor",
       .kept = {kFrame, kPage},
       .steps = {"{RCLICK _pmarco @100,80}{CLICK Props. del Contenedor}{CLICK Titulo}"
                 "{CTRL+A}Más datos{ENTER}"},
       .at_once = [](auto& t) { EXPECT_EQ(t.live("_ppagina").caption(), "Más datos"); },
       .stored =
           [](const Customisation& c) {
             // The second row is the page, in the order in which the rows were kept. The click
             // inside the frame gives the title to the page and not to `_pmarco`.
             ASSERT_EQ(c.rows.size(), 2u);
             EXPECT_EQ(c.rows[1].caption, "Más datos");
           },
       .reopened = [](auto& t) { EXPECT_EQ(t.live("_ppagina").caption(), "Más datos"); }},
      {.name = "ColoresDelContenedor",
       .steps = {"{RCLICK frmproveedo @600,330}{CLICK Props. del Contenedor}{CLICK Colores}"
                 "{ALT+H}{CTRL+A}#e0f0ff{ENTER}"},
       .at_once = [](auto& t) { EXPECT_EQ(t.form().backcolor(), 0xfff0e0); },
       .stored =
           [](const Customisation& c) {
             ASSERT_EQ(c.rows.size(), 1u);
             // The row for the form itself has the bare form name as its hierarchy, with no dotted
             // part after it.
             EXPECT_EQ(c.rows[0].jerarquia, "frmproveedo");
             EXPECT_EQ(c.rows[0].backcolor, 0xfff0e0);
           },
       .reopened = [](auto& t) { EXPECT_EQ(t.form().backcolor(), 0xfff0e0); }},
      // Rows written before the form was coloured still let its colour show through.
      {.name = "LiteralYCasillaSiguenTransparentesSobreElColorDelForm",
       .steps = {"{RCLICK lblnombre}{CLICK Cambiar Fuente}{ENTER}"
                 "{RCLICK chken_eurodf}{CLICK Cambiar Literal}{CTRL+A}En euros{ENTER}"
                 "{RCLICK frmproveedo @600,330}{CLICK Props. del Contenedor}{CLICK Colores}"
                 "{ALT+H}{CTRL+A}#e0f0ff{ENTER}"},
       .stored =
           [](const Customisation& c) {
             // One row each for the label, the check box and the form, in the order of the steps.
             // The first two are written before the form has its colour, and they must record that
             // they have none of their own instead of the colour seen behind them at that moment.
             ASSERT_EQ(c.rows.size(), 3u);
             EXPECT_EQ(c.rows[0].backcolor, forms::kNoBackcolor);
             EXPECT_EQ(c.rows[1].backcolor, forms::kNoBackcolor);
           },
       .reopened =
           [](auto& t) {
             for (const std::string name : {"lblnombre", "chken_eurodf"}) {
               // The two checks belong together: the control has no colour of its own, yet reports
               // the form's. A stored copy of the same colour would satisfy the second and fail
               // the first.
               EXPECT_FALSE(t.live(name).has_backcolor()) << name;
               EXPECT_EQ(t.live(name).backcolor(), 0xfff0e0) << name;
             }
             EXPECT_EQ(t.live("chken_eurodf").caption(), "En euros");
           }},
      {.name = "TamanioDeUnaPaginaEsElDeSuMarco",
       .kept = {kFrame, kPage},
       .steps = {"{RCLICK _pmarco @100,80}{CLICK Props. del Contenedor}{CLICK Tamaño}"
                 "380{TAB}{TAB}120{TAB}320{TAB}{CLICK Aceptar}"},
       .stored =
           [](const Customisation& c) {
             ASSERT_EQ(c.rows.size(), 2u);
             // The size goes to the frame's row although the page was clicked. Typed: top 380,
             // left skipped and so still 300, height 120, width 320.
             EXPECT_EQ(c.rows[0].bounds, (forms::Rect{300, 380, 320, 120}));
           },
       .reopened =
           [](auto& t) {
             EXPECT_EQ(t.live("_pmarco").bounds(), (forms::Rect{300, 380, 320, 120}));
           }},
      {.name = "CambiarVisible",
       .kept = {with(row("txtcif", "textbox", "frmproveedo.txtcif"),
                     [](ObjectRow& r) {
                       // A hidden control offers nothing to right click, so this case reaches it
                       // through the menu of the form's background.
                       r.visible = false;
                       r.ctrlsource = "proveedo.cif";
                     })},
       .steps = {"{RCLICK frmproveedo @600,330}{CLICK Cambiar Visible}{ENTER}"},
       .at_once = [](auto& t) { EXPECT_TRUE(t.live("txtcif").visible()); },
       .stored = [](const Customisation& c) { EXPECT_TRUE(c.rows.at(0).visible); },
       .reopened = [](auto& t) { EXPECT_TRUE(t.live("txtcif").visible()); }},
      {.name = "RecuperarObjetosInaccesibles",
       .kept = {with(row("txtdp", "textbox", "frmproveedo.txtdp"),
                     [](ObjectRow& r) {
                       // Starts where HacerInaccesible ends, with a stored row that disables the
                       // control, and undoes it from the form's menu.
                       r.enabled = false;
                       r.ctrlsource = "proveedo.dp";
                     })},
       .steps = {"{RCLICK frmproveedo @600,330}{CLICK Recuperar Objetos}{ENTER}"},
       .at_once = [](auto& t) { EXPECT_TRUE(t.live("txtdp").enabled()); },
       .stored = [](const Customisation& c) { EXPECT_TRUE(c.rows.at(0).enabled); },
       .reopened = [](auto& t) { EXPECT_TRUE(t.live("txtdp").enabled()); }},
  };
}

// The payment-method form's grid of instalments, whose columns are Column1 to Column8: "Plazo"
// (60 points wide), "Descripción" (180), "Porcentaje" (90), "Días" (60), "Días máx." (70),
// "Efecto" (60), "Cobrado" (70) and "Cuenta de cobro" (150).
const forms::Grid& grid(const SupplierDesign& t) {
  // Valid just while the payment-method form is open, as the supplier form is not the one with
  // this grid. The cast is unchecked, so `myGrid` has to be a Grid.
  return static_cast<const forms::Grid&>(t.live("myGrid"));
}
// Lists the captions in the order of the grid's columns, which is how the tests observe a column
// being moved or dropped.
std::vector<std::string> headings(const SupplierDesign& t) {
  std::vector<std::string> captions;
  for (const forms::GridColumn* column : grid(t).columns()) captions.push_back(column->caption());
  return captions;
}
// For a column, `bounds.left` is its place among the columns counted from 1, not a coordinate: 3
// is the third, "Porcentaje".
ObjectRow column(std::string name) {
  return with(row(name, "column", "frmfpago.myGrid." + name), [](ObjectRow& r) {
    r.bounds = {3, 0, 80, 24};
    r.caption = "Porcentaje";
  });
}

// The horizontal offset of a click selects the column by the running sum of the widths. "Plazo"
// covers 0 to 60, "Descripción" 60 to 240, "Porcentaje" 240 to 330 and "Días" 330 to 390, so 100
// hits the second, 280 the third and 360 the fourth. A height of 10 lies in the headings, where a
// click means the column; at 120 it means the grid as a whole. The cases leave `form` at its
// default, so they need on_payment_methods() before use.
std::vector<MenuCase> grid_cases() {
  using testing::ElementsAre;
  return {
      {.name = "AnadirColumna",
       .steps = {"{RCLICK myGrid @100,10}{CLICK Añadir Columna}{ENTER}"},
       .stored =
           [](const Customisation& c) {
             ASSERT_EQ(c.rows.size(), 1u);
             EXPECT_EQ(c.rows[0].class_name, "column");
             // The column's name is generated, so the path is checked against whatever name the
             // row holds instead of a fixed one.
             EXPECT_EQ(c.rows[0].jerarquia, "frmfpago.myGrid." + c.rows[0].name);
             EXPECT_FALSE(c.rows[0].ctrlsource.empty());
           },
       .reopened =
           [](auto& t) {
             // The form's eight columns and the new one, which is added at the end.
             ASSERT_EQ(grid(t).columns().size(), 9u);
             const forms::GridColumn& added = *grid(t).columns().back();
             EXPECT_TRUE(added.name().starts_with("_c")) << added.name();
             EXPECT_FALSE(added.ctrlsource.empty());
           }},
      {.name = "PosicionDeUnaColumna",
       .steps = {"{RCLICK myGrid @360,10}{CLICK Cambiar Posición/Tamaño}"
                 "{TAB}2{TAB}{TAB}120{TAB}{CLICK Aceptar}"},
       .at_once = [](auto& t) { EXPECT_EQ(headings(t).at(1), "Días"); },
       .stored =
           [](const Customisation& c) {
             ASSERT_EQ(c.rows.size(), 1u);
             EXPECT_EQ(c.rows[0].name, "Column4");
             // The first {TAB} skips the top, 2 goes into the left field, the height is skipped
             // and 120 is the width.
             EXPECT_EQ(c.rows[0].bounds.left, 2);
             EXPECT_EQ(c.rows[0].bounds.width, 120);
           },
       .reopened =
           [](auto& t) {
             // "Días" moves from fourth to second, and the columns it passes shift right by one
             // while keeping their own order.
             EXPECT_THAT(headings(t),
                         ElementsAre("Plazo", "Días", "Descripción", "Porcentaje", "Días máx.",
                                     "Efecto", "Cobrado", "Cuenta de cobro"));
             EXPECT_EQ(t.live("Column4").bounds().width, 120);
           }},
      {.name = "PosicionDeLaRejilla",
       .steps = {"{RCLICK myGrid @300,120}{CLICK Cambiar Posición/Tamaño}"
                 "{TAB}{TAB}{TAB}500{TAB}{CLICK Aceptar}"},
       .stored = [](const Customisation& c) { EXPECT_EQ(c.rows.at(0).bounds.width, 500); },
       .reopened = [](auto& t) { EXPECT_EQ(grid(t).bounds().width, 500); }},
      {.name = "ColumnaInaccesible",
       .steps = {"{RCLICK myGrid @280,10}{CLICK Hacer Inaccesible}"},
       .at_once = [](auto& t) { EXPECT_FALSE(t.live("Column3").enabled()); },
       .stored = [](const Customisation& c) { EXPECT_FALSE(c.rows.at(0).enabled); },
       .reopened = [](auto& t) { EXPECT_FALSE(t.live("Column3").enabled()); }},
      {.name = "ColumnaInvisibleSeQuitaAlCargar",
       .steps = {"{RCLICK myGrid @280,10}{CLICK Hacer Invisible}"},
       .stored = [](const Customisation& c) { EXPECT_FALSE(c.rows.at(0).visible); },
       .reopened =
           [](auto& t) {
             // A column hidden in the table is absent from the reopened grid's columns, not merely
             // invisible among them, so seven captions remain.
             EXPECT_THAT(headings(t), ElementsAre("Plazo", "Descripción", "Días", "Días máx.",
                                                  "Efecto", "Cobrado", "Cuenta de cobro"));
           }},
      {.name = "ColumnaPorDefecto",
       .kept = {with(column("Column3"), [](ObjectRow& r) { r.caption = "Por ciento"; })},
       .steps = {"{RCLICK myGrid @280,10}{CLICK Volver a Poner por Defecto}"},
       .said = std::string(kNextLoad),
       .stored = [](const Customisation& c) { EXPECT_THAT(c.rows, IsEmpty()); },
       .reopened = [](auto& t) { EXPECT_EQ(headings(t).at(2), "Porcentaje"); }},
  };
}

// Joins the designer fixture with a case as parameter, so that the same body serves both suites.
struct MenuActions : SupplierDesign, testing::WithParamInterface<MenuCase> {
  // The path follows the form of the current case. It can be called just from within a
  // parameterised test, because it reads GetParam().
  std::filesystem::path file() const {
    return s.data_folder / "personal" / "pantalla" / "ADM" / GetParam().form->file;
  }
};

TEST_P(MenuActions, ChangeTheFormAndTheTableAndLastTillTheNextLoad) {
  const MenuCase& action = GetParam();
  // Without kept rows no file is created, so the designer also has to cope with a table that does
  // not exist yet.
  if (!action.kept.empty()) {
    // The user's folder may not exist yet, and it must before the table can be written.
    std::filesystem::create_directories(file().parent_path());
    Customisation{action.kept}.write(file());
  }
  std::vector<Stage::Step> steps{action.form->choose};
  steps.insert(steps.end(), action.steps.begin(), action.steps.end());
  // Captures by reference, which is sound because play() runs the steps while this test body is
  // still active.
  steps.emplace_back([&] {
    if (action.at_once) action.at_once(*this);
  });
  // Leaves the form after the checks. The table is read once this session has ended.
  steps.emplace_back("{ESC}");
  const Messages said = stage.play(steps, [&] { programs.find("DISENO")->run(s, {}); });
  // Looks for the expected text among all the messages, so others, such as a question that was
  // answered, may appear beside it. With no text expected, the messages of this session are not
  // checked.
  if (!action.said.empty()) {
    EXPECT_THAT(said, Contains(action.said));
  }

  // Reads the file again from disk, so what is checked is what was really written and not the
  // designer's state in memory.
  action.stored(Customisation::read(file(), file().stem().string()).value());
  const Messages reopened = stage.play({[&] { action.reopened(*this); }, "{ESC}"},
                                       [&] { programs.find(action.form->program)->run(s, {}); });
  // A customised form must open and close without a message, whatever the action stored.
  EXPECT_THAT(reopened, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Supplier, MenuActions, testing::ValuesIn(supplier_cases()),
                         [](const auto& info) { return info.param.name; });

// Takes the cases by value and returns that copy with each one pointed at the payment-method form,
// which also decides the table file and the program to reopen.
std::vector<MenuCase> on_payment_methods(std::vector<MenuCase> cases) {
  for (MenuCase& action : cases) action.form = &kPaymentMethods;
  return cases;
}
INSTANTIATE_TEST_SUITE_P(PaymentGrid, MenuActions,
                         testing::ValuesIn(on_payment_methods(grid_cases())),
                         [](const auto& info) { return info.param.name; });

// A column keeps its place among all the columns, whether one before it is hidden or not.
TEST_F(SupplierDesign, GridColumnsReopenInTheOrderInWhichTheyWereLeft) {
  // `disabled` lists the captions that must be inaccessible; each other column must be enabled.
  // The order is checked as well, with "Descripción" missing because it was hidden.
  const auto reopen = [&](const std::vector<std::string>& disabled) {
    const Messages said = stage.play(
        {[&] {
           EXPECT_THAT(headings(*this),
                       testing::ElementsAre("Plazo", "Porcentaje", "Días", "Días máx.", "Efecto",
                                            "Cobrado", "Cuenta de cobro"));
           for (const forms::GridColumn* column : grid(*this).columns()) {
             // A count of zero means that the caption is not listed, and then the column has to be
             // enabled.
             EXPECT_EQ(column->enabled(), std::ranges::count(disabled, column->caption()) == 0)
                 << column->caption();
           }
         },
         "{ESC}"},
        [&] { programs.find("FPAGO")->run(s, {}); });
    EXPECT_THAT(said, IsEmpty());
  };
  // Once "Descripción" (60 to 240) is hidden, "Efecto" is at 280 to 340 and "Cobrado" at 340 to
  // 410.
  design({kPaymentMethods.choose,
          "{RCLICK myGrid @150,10}{CLICK Hacer Invisible}"
          "{RCLICK myGrid @310,10}{CLICK Hacer Inaccesible}{ESC}"});
  // Had the places been confused by the gap that "Descripción" leaves, the row meant for "Efecto"
  // would have reached a neighbour or changed the order.
  reopen({"Efecto"});
  // A second session, which starts from the table with the hidden column. The 370 lies between 340
  // and 410, so it hits "Cobrado".
  design({kPaymentMethods.choose, "{RCLICK myGrid @370,10}{CLICK Hacer Inaccesible}{ESC}"});
  // The first session's change has to survive the second one.
  reopen({"Efecto", "Cobrado"});
}

TEST_F(SupplierDesign, AGridIsOfferedNoColumnThatItCannotShow) {
  design({kPaymentMethods.choose, "{RCLICK myGrid @100,10}{CLICK Añadir Columna}",
          [&] {
            // Read while the list of sources is open; the first Escape afterwards closes that list
            // and the second one the form.
            const std::vector<std::string> offered = stage.rows("lstMatriz");
            EXPECT_THAT(offered, Contains("descrip"));
            for (const std::string attached : {"memo", "foto", "sonido"}) {
              EXPECT_THAT(offered, testing::Not(Contains(attached)));
            }
          },
          "{ESC}{ESC}"});
}

TEST_F(SupplierDesign, AGridsDataSourceIsNotOffered) {
  design({kPaymentMethods.choose, "{RCLICK myGrid @100,10}",
          [&] {
            // An enabled bar in the same open menu shows that the next check sees a disabled bar
            // and not a menu that failed to open.
            EXPECT_TRUE(stage.enabled("Añadir Columna"));
            EXPECT_FALSE(stage.enabled("Cambiar Dato Origen"));
          },
          "{ESC}{ESC}"});
}

// The form's own window, moved and resized by the user under each permission of the design.
TEST_F(SupplierDesign, TheFormsPlaceIsRecordedApartFromItsSizeUnderTheRightToResize) {
  // Left 10, top 20, width 620, height 400: the place and size that each case starts from.
  const forms::Rect kept{10, 20, 620, 400};
  struct Case {
    forms::EditMode mode;
    bool move, resize;
    forms::Rect stored;
  };
  // With `lTodo` or `lTamanio`, whichever half the user changed is recorded. Moving alone gives
  // {200, 150, 620, 400}, with the old size, and resizing alone gives {10, 20, 700, 500}, with the
  // old place. `lMover` alone records neither, so the table stays at `kept` although the window
  // was both moved and resized.
  const Case cases[] = {
      {{.lTodo = true}, true, true, {200, 150, 700, 500}},
      {{.lTodo = false, .lTamanio = true}, true, false, {200, 150, 620, 400}},
      {{.lTodo = false, .lTamanio = true}, false, true, {10, 20, 700, 500}},
      {{.lTodo = false, .lMover = true}, true, true, kept},
  };
  for (const Case& c : cases) {
    // Puts the starting bounds back, since an earlier case has left its own in the table.
    keep({with(row("frmproveedo", "form", "frmproveedo"), [&](ObjectRow& r) { r.bounds = kept; })});
    forms::EditMode mode = c.mode;
    // The mode names the table without its extension.
    mode.cFicheroSet = table().replace_extension();
    // Sets the edit mode directly, which allows single permissions to be tried with the form's own
    // program instead of through DISENO.
    app.oEditMode = mode;
    stage.play({[&] {
                  forms::Form& designed = form();
                  // Painted once where it was put, before the user moves it.
                  QApplication::processEvents();
                  // The half that a case leaves alone is set again to its present value, so that
                  // it does not count as a change.
                  const forms::Rect now = designed.bounds();
                  designed.set_bounds({c.move ? 200 : now.left, c.move ? 150 : now.top,
                                       c.resize ? 700 : now.width, c.resize ? 500 : now.height});
                },
                "{ESC}"},
               [&] { programs.find("PROVEEDO")->run(s, {}); });
    // The mode belongs to the application and not to the form, so it has to be cleared before
    // anything else opens.
    app.oEditMode.reset();
    EXPECT_EQ(stored().rows.at(0).bounds, c.stored) << c.move << c.resize;
  }
}

}  // namespace
}  // namespace compras::test
