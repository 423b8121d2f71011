// The data form: its start-up, its rights and the bindings of its fields.

#include "formsdv/data/frmbasicodatos.h"

#include <fmt/core.h>

#include <QDateTime>
#include <QToolBar>
#include <QWidget>

#include "formsdv/base/message_box.h"
#include "formsdv/data/frmbasicodatos_parts.h"
#include "formsdv/data/toolbars.h"
#include "formsdv/designer/setobjetos.h"
#include "platform/ui/desktop.h"
#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"
#include "session/lookups.h"
#include "session/program_start.h"

namespace compras::forms {

using namespace data_form;

namespace {

// For a table named "clientes" it gives "CURSOR_ABMC_clientes"; a null table gives an empty text.
std::string prefixed(const Table* table) {
  return table ? std::string(FrmBasicoDatos::kPrefijo) + table->name() : std::string();
}

}  // namespace

FrmBasicoDatos::FrmBasicoDatos(App& application, std::string name, int width, int height)
    : FrmBasico(application, std::move(name), width, height, {.closable = false}) {
  set_caption("frmBasicoDatos");
  // What tells the desktop that its messages are to wait in a box over this form.
  widget().setProperty("ctablaprincipal", QString());
}

FrmBasicoDatos::~FrmBasicoDatos() {
  // The shared toolbars outlive every form that docks them.
  if (app.toolbars && app.toolbars->strip->window() == &widget()) {
    app.toolbars->strip->hide();
    app.toolbars->strip->setParent(nullptr);
  }
}

// Start-up

bool FrmBasicoDatos::Load() {
  lEditMode = app.oEditMode.has_value();
  Toolbars& bars = toolbars(app);
  // How the shared toolbars stand is noted before this form lays them out, because `unload` puts
  // them back from these notes. The buttons are noted by position.
  lbhgralvisible_ = bars.goBHGral.visible();
  lBHNaveVisible_ = bars.goBHNavegar.visible();
  alBHGralBotVisible_.clear();
  for (const auto& member : bars.goBHGral.members()) {
    alBHGralBotVisible_.push_back(member.action->isVisible());
  }
  QuitarPonerBotonesBH();
  return true;
}

// The steps depend on their order: the layer or the plain buffers come first, then the grid over
// the lines, the rights, and last the customisation and the first record. A refusal returns false
// with the earlier steps already done, so the form is not to be run after it.
bool FrmBasicoDatos::Init(bool tlDeBoton, std::optional<int> tnModal) {
  Load();
  cTablaPrincipalInicial = tabla_principal ? tabla_principal->name() : "";
  cTablaLineasInicial = tabla_lineas ? tabla_lineas->name() : "";
  cTablaSetInicial_interno = cTablaSet;
  cTablaPrincipal = prefixed(tabla_principal);
  widget().setProperty("ctablaprincipal", ui::to_qt(cTablaPrincipal));
  cTablaLineas = prefixed(tabla_lineas);
  if (cNombre_Clase_Capa) {
    oCapa = cNombre_Clase_Capa(*this);
  } else {
    // Without a layer the form owns its buffers. `cabecera()` reads `main_` unchecked, so a form
    // with neither a layer nor a main table must not call it.
    if (tabla_principal) main_.emplace(*tabla_principal);
    if (tabla_lineas) lines_.emplace(*tabla_lineas);
  }
  if (oCapa && !cLista_campos_grid.empty() && tabla_lineas) {
    // In a form 600 high the grid starts at 400, or at `nTopGrid` when that is set. A page frame
    // named Paginas1 overrides both: with its top at 40 and a height of 300, the grid starts at
    // 341 and is 247 high, which leaves 12 below it.
    int top = nTopGrid != 0 ? nTopGrid : bounds().height * 2 / 3;
    if (Control* pages = find("Paginas1"); pages && pages->kind() == Kind::page_frame) {
      top = pages->bounds().top + pages->bounds().height + 1;
    }
    const int left = std::max(nLeftGrid, 12);
    Grid& grid =
        add<Grid>("myGrid", {left, top, bounds().width - 2 * left, bounds().height - top - 12});
    for (const std::string_view name : split(cLista_campos_grid, ',')) {
      if (const AnyColumn* column = tabla_lineas->find_column(trim(name))) {
        const auto heading = cTitulos_grid.find(column->name());
        const auto width = cAnchos_grid.find(column->name());
        grid.add_column(column->name(),
                        heading != cTitulos_grid.end() ? heading->second : column->name(),
                        width != cAnchos_grid.end() ? width->second : 80);
      }
    }
    // The designer offers these fields as new columns before any lines are shown.
    grid.set_rows(RowSource::of(line_fields(), {}));
    grid.on_row_change = [this] {
      // The row becomes the current line before the refresh, since the line fields are bound to
      // the current line and would otherwise show the previous one.
      if (const auto row = myGrid->current_row(); row && lineas() && lineas()->choose(*row)) {
        Container::refresh();
      }
    };
    myGrid = &grid;
  }
  if (!lIgnorarPermisos && cPermisoProceso.empty()) {
    message_box(app, "No tiene relleno el proceso de comprobación de los permisos.", s.sys_apli,
                Icon::exclamation);
    return false;
  }
  // `seguridad` stands last in the condition, so in edit mode or with the rights ignored it does
  // not run, and the permission flags keep the values they had.
  if (!lEditMode && !lIgnorarPermisos && !seguridad()) {
    message_box(app, "No tiene permiso para entrar en este proceso.", s.sys_apli,
                Icon::information);
    return false;
  }
  // This has to follow `seguridad`, which sets the flags passed here.
  if (oCapa) oCapa->PonerPermisos(lPermisoAlta, lPermisoBaja, lPermisoModificacion);
  if (tnModal) set_modal(*tnModal == 1);
  if (app.formbackcolor) set_backcolor(*app.formbackcolor);
  if (ok_emp(s, s.empresa_actual) == Lookup::failed) return false;

  if (lEditMode) {
    // In edit mode the customisation set comes from the application's edit mode; the form's own
    // name for it stays in `cTablaSetInicial_interno`. No record is loaded.
    cTablaSet = app.oEditMode->cFicheroSet.string();
    setobjetos(*this, cTablaSet);
    if (oCapa) SetCtrlSource();
    s.desktop->wait_window_nowait("Está entrando en Modo Edición");
  } else {
    setobjetos(*this, cTablaSet);
    if (oCapa) SetCtrlSource();
    const Cursor* header = oCapa ? &oCapa->cFich_cabecera() : nullptr;
    // `app.NoReg` carries a record number between forms. It is checked against the table's row
    // count before the move: with 10 rows, a 12 leads to a new header instead.
    if (tlDeBoton && oCapa && app.NoReg > 0 &&
        header->database().count(header->table()) >= static_cast<Int>(app.NoReg) &&
        oCapa->cFich_cabecera().go_to(app.NoReg)) {
      oCapa->RefrescaCursorCabecera();
      Refresca_Grid();
    } else {
      if (tlDeBoton) lNavega = true;
      Limpia();
    }
  }
  SetUltimo();
  return true;
}

Value FrmBasicoDatos::run() {
  show();
  wait_until_hidden();
  if (!stays_hidden()) destroy();
  // With a layer the answer is the record number that `unload` leaves in `app.NoReg`, so it is
  // read last; without one it is `uRetVal`.
  return oCapa ? Value(static_cast<Int>(app.NoReg)) : uRetVal;
}

std::optional<Value> open_data_form(FrmBasicoDatos& form, bool tlDeBoton) {
  if (!form.Init(tlDeBoton, 1)) return std::nullopt;
  return form.run();
}

// The rights are written over the session's own as well as into the form's flags, even when the
// answer is false.
bool FrmBasicoDatos::seguridad() {
  const Rights rights = rights_in(s, cPermisoProceso);
  static_cast<Rights&>(s) = rights;
  lPermisoAlta = rights.der_altas;
  lPermisoBaja = rights.der_bajas;
  lPermisoModificacion = rights.der_modifica;
  lPermisoConsulta = rights.der_consulta;
  return rights.der_permiso;
}

void FrmBasicoDatos::refresh() {
  if (cElCaption) {
    const QDateTime now = QDateTime::currentDateTime();
    set_caption(fmt::format(
        ">> {} <<  -  {} {} {} {}", cElCaption(), now.toString("dd/MM/yy").toStdString(),
        now.toString("HH:mm:ss").toStdString(), trim(s.usuario_actual), trim(s.empresa_actual)));
  }
  Container::refresh();
  // During a jump only the caption and the controls are renewed; the toolbar state and the key
  // validations wait.
  if (in_jump_) return;
  RefresBH();
  if (!lEditMode) DoLosOK();
}

void FrmBasicoDatos::show() {
  dock_toolbars();
  Toolbars& bars = toolbars(app);
  bars.strip->show();
  FrmBasico::show();
}

void FrmBasicoDatos::hide() {
  FrmBasico::hide();
  // Once this form is hidden, the active one takes the shared toolbars back, provided that it is a
  // data form; for another kind the cast gives null.
  if (auto* below = dynamic_cast<FrmBasicoDatos*>(app.active_form())) below->dock_toolbars();
}

void FrmBasicoDatos::activate() {
  dock_toolbars();
  RefresBH();
}

void FrmBasicoDatos::dock_toolbars() {
  Toolbars& bars = toolbars(app);
  // The strip moves only when it sits in another window, but the layout is applied each time,
  // since forms may differ in it.
  if (bars.strip->window() != &widget()) {
    dock_above(*bars.strip);
    bars.strip->show();
  }
  QuitarPonerBotonesBH();
}

void FrmBasicoDatos::unload() {
  Toolbars& bars = toolbars(app);
  bars.goBHNavegar.set_visible(lBHNaveVisible_);
  bars.goBHGral.set_visible(lbhgralvisible_);
  const auto& members = bars.goBHGral.members();
  // The loop stops at the shorter of the two lists, so buttons added since the start-up keep their
  // state.
  for (std::size_t k = 0; k < members.size() && k < alBHGralBotVisible_.size(); ++k) {
    members[k].action->setVisible(alBHGralBotVisible_[k]);
  }
  if (bars.strip->window() == &widget()) {
    bars.strip->hide();
    bars.strip->setParent(nullptr);
  }
  if (auto* below = dynamic_cast<FrmBasicoDatos*>(app.active_form())) below->dock_toolbars();
  if (oCapa) {
    // Leaves the record number for whoever opened the form: 0 for a header that is not stored, 1
    // when the real cursor is at its end, else its current record.
    if (!oCapa->Existe_cabecera()) {
      app.NoReg = 0;
    } else {
      Cursor& header = oCapa->cFich_cabecera();
      app.NoReg = header.at_end() ? 1 : header.record();
    }
  }
}

WorkRow& FrmBasicoDatos::cabecera() { return oCapa ? oCapa->cabecera : *main_; }
const WorkRow& FrmBasicoDatos::cabecera() const { return oCapa ? oCapa->cabecera : *main_; }

WorkLines* FrmBasicoDatos::lineas() {
  if (oCapa) return oCapa->lineas ? &*oCapa->lineas : nullptr;
  return lines_ ? &*lines_ : nullptr;
}

bool FrmBasicoDatos::lAnadiendo() const {
  if (oCapa) return !oCapa->Existe_cabecera();
  return main_ && main_->appended();
}

bool FrmBasicoDatos::lAnadiendoLinea() const {
  // A layer without lines answers true here, because `Existe_linea` is then false; a form with
  // neither layer nor lines answers false.
  if (oCapa) return !oCapa->Existe_linea();
  return lines_ && lines_->current().appended();
}

std::string FrmBasicoDatos::refusal_of(std::string_view ctrlsource, const Value& value) const {
  const std::string table = table_part(ctrlsource);
  for (const Table* own : {tabla_principal, tabla_lineas}) {
    // A source in neither of the form's tables, or naming an unknown column, is not refused.
    if (own && table == own->name()) {
      const AnyColumn* column = column_named(*own, ctrlsource);
      return column ? fuera_de_dominio(dominios, *column, value) : std::string();
    }
  }
  return {};
}

bool FrmBasicoDatos::refuse_out_of_domain(const WorkRow& row) {
  const std::string refusal = fuera_de_dominio(dominios, row);
  if (refusal.empty()) return false;
  message_box(app, refusal, "Errores, datos NO Salvados", Icon::exclamation);
  return true;
}

bool FrmBasicoDatos::alta_propia(const Values& key) const {
  if (oCapa) return oCapa->added(key);
  return std::ranges::find(altas_, key) != altas_.end();
}

bool FrmBasicoDatos::lPermisoLinea() const {
  // With the add right alone, a new line under a header just added here may be stored, but a line
  // already stored there may not be changed.
  return lPermisoModificacion || (lPermisoAlta && lAnadiendoLinea() &&
                                  alta_propia(oCapa ? oCapa->key() : clave_mostrada()));
}

std::optional<Binding> FrmBasicoDatos::resolve(std::string_view ctrlsource) {
  const std::string table = table_part(ctrlsource);
  if (tabla_principal && table == tabla_principal->name() && (oCapa || main_)) {
    if (const AnyColumn* column = column_named(*tabla_principal, ctrlsource)) {
      Binding binding = cabecera().binding(*column);
      // Key columns get a guarded write: `another_key` sees the typed value first, and when it has
      // taken the form to another header the plain write is skipped, so the value is not written a
      // second time over the header now shown. The original write is moved into the closure before
      // the closure replaces it.
      if (std::ranges::count(key_columns(), column, [](const AnyColumn& part) { return &part; })) {
        binding.write = [this, column, write = std::move(binding.write)](const Value& typed) {
          if (!another_key(*column, typed)) write(typed);
        };
      }
      return binding;
    }
  }
  if (tabla_lineas && table == tabla_lineas->name() && lineas()) {
    if (const AnyColumn* column = column_named(*tabla_lineas, ctrlsource)) {
      return lineas()->current().binding(*column);
    }
  }
  return std::nullopt;
}

// The lines' container saves the current line; anywhere else the save carries the header.
const Table* FrmBasicoDatos::saved_table(const Control& place) const {
  return within_lines(place) ? tabla_lineas : tabla_principal;
}

const AnyColumn* FrmBasicoDatos::saved_column(const Control& place,
                                              std::string_view ctrlsource) const {
  const Table* table = saved_table(place);
  // A header field placed inside the lines' container gives null, since the save made from there
  // carries only the line.
  if (!table || table_part(ctrlsource) != lower(table->name())) return nullptr;
  return column_named(*table, ctrlsource);
}

}  // namespace compras::forms
