#include "formsdv/data/frmbasicodatos.h"

#include <fmt/core.h>

#include <QDateTime>
#include <QKeyEvent>
#include <QToolBar>
#include <QWidget>

#include <fstream>

#include "context/messages.h"
#include "context/programs.h"
#include "formsdv/base/message_box.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/controls/text_box.h"
#include "formsdv/data/toolbars.h"
#include "formsdv/designer/setobjetos.h"
#include "formsdv/dialogs/company_dialog.h"
#include "formsdv/dialogs/text_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"
#include "screenkit/jump.h"
#include "session/lookups.h"
#include "session/program_start.h"
#include "session/user_action.h"

namespace compras::forms {
namespace {

constexpr std::string_view kAtencion = "Atención";
constexpr std::string_view kNotSaved = "Error Salvando en el Servidor SQL";

constexpr std::string_view kNotDeleted = "Error borrando en el servidor SQL";

std::string prefixed(const Table* table) {
  return table ? std::string(FrmBasicoDatos::kPrefijo) + table->name() : std::string();
}

}  // namespace

std::string table_part(std::string_view ctrlsource) {
  const std::size_t point = ctrlsource.rfind('.');
  if (point == std::string_view::npos) return {};
  std::string table = lower(ctrlsource.substr(0, point));
  const std::string prefix = lower(FrmBasicoDatos::kPrefijo);
  if (table.starts_with(prefix)) table.erase(0, prefix.size());
  return table;
}

namespace {

CntClave* key_container_of(Control* control) {
  for (Control* each = control; each != nullptr; each = each->parent()) {
    if (auto* key = dynamic_cast<CntClave*>(each)) return key;
  }
  return nullptr;
}

bool usable(const Control& control) { return control.visible() && control.enabled(); }

Blob read_blob(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::string(std::istreambuf_iterator<char>(in), {})};
}

}  // namespace

FrmBasicoDatos::FrmBasicoDatos(App& application, std::string name, int width, int height)
    : FrmBasico(application, std::move(name), width, height, {.closable = false}) {
  set_caption("frmBasicoDatos");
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
  lbhgralvisible_ = bars.goBHGral.visible();
  lBHNaveVisible_ = bars.goBHNavegar.visible();
  alBHGralBotVisible_.clear();
  for (const auto& member : bars.goBHGral.members()) {
    alBHGralBotVisible_.push_back(member.action->isVisible());
  }
  QuitarPonerBotonesBH();
  return true;
}

bool FrmBasicoDatos::Init(bool tlDeBoton, std::optional<int> tnModal) {
  Load();
  cTablaPrincipalInicial = tabla_principal ? tabla_principal->name() : "";
  cTablaLineasInicial = tabla_lineas ? tabla_lineas->name() : "";
  cTablaSetInicial_interno = cTablaSet;
  cTablaPrincipal = prefixed(tabla_principal);
  cTablaLineas = prefixed(tabla_lineas);
  if (cNombre_Clase_Capa) {
    oCapa = cNombre_Clase_Capa(*this);
  } else {
    if (tabla_principal) main_.emplace(*tabla_principal);
    if (tabla_lineas) lines_.emplace(*tabla_lineas);
  }
  if (oCapa && !cLista_campos_grid.empty() && tabla_lineas) {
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
        grid.add_column(column->name(),
                        heading != cTitulos_grid.end() ? heading->second : column->name(), 80);
      }
    }
    // The designer offers these fields as new columns before any lines are shown.
    grid.set_rows(RowSource::of(line_fields(), {}));
    grid.on_row_change = [this] {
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
  if (!lEditMode && !lIgnorarPermisos && !seguridad()) {
    message_box(app, "No tiene permiso para entrar en este proceso.", s.sys_apli,
                Icon::information);
    return false;
  }
  if (oCapa) oCapa->PonerPermisos(lPermisoAlta, lPermisoBaja, lPermisoModificacion);
  if (tnModal) set_modal(*tnModal == 1);
  if (app.formbackcolor) set_backcolor(*app.formbackcolor);
  if (ok_emp(s, s.empresa_actual) == Lookup::failed) return false;

  if (lEditMode) {
    cTablaSet = app.oEditMode->cFicheroSet.string();
    setobjetos(*this, cTablaSet);
    if (oCapa) SetCtrlSource();
    s.desktop->wait_window_nowait("Está entrando en Modo Edición");
  } else {
    setobjetos(*this, cTablaSet);
    if (oCapa) SetCtrlSource();
    const Cursor* header = oCapa ? &oCapa->cFich_cabecera() : nullptr;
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
  return oCapa ? Value(static_cast<Int>(app.NoReg)) : uRetVal;
}

std::optional<Value> open_data_form(FrmBasicoDatos& form, bool tlDeBoton) {
  if (!form.Init(tlDeBoton, 1)) return std::nullopt;
  return form.run();
}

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
  if (auto* below = dynamic_cast<FrmBasicoDatos*>(app.active_form())) below->dock_toolbars();
}

void FrmBasicoDatos::activate() {
  dock_toolbars();
  RefresBH();
}

void FrmBasicoDatos::dock_toolbars() {
  Toolbars& bars = toolbars(app);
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
  for (std::size_t k = 0; k < members.size() && k < alBHGralBotVisible_.size(); ++k) {
    members[k].action->setVisible(alBHGralBotVisible_[k]);
  }
  if (bars.strip->window() == &widget()) {
    bars.strip->hide();
    bars.strip->setParent(nullptr);
  }
  if (auto* below = dynamic_cast<FrmBasicoDatos*>(app.active_form())) below->dock_toolbars();
  if (oCapa) {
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
  if (oCapa) return !oCapa->Existe_linea();
  return lines_ && lines_->current().appended();
}

std::optional<Binding> FrmBasicoDatos::resolve(std::string_view ctrlsource) {
  const std::string table = table_part(ctrlsource);
  if (tabla_principal && table == tabla_principal->name() && (oCapa || main_)) {
    if (const AnyColumn* column = column_named(*tabla_principal, ctrlsource)) {
      return cabecera().binding(*column);
    }
  }
  if (tabla_lineas && table == tabla_lineas->name() && lineas()) {
    if (const AnyColumn* column = column_named(*tabla_lineas, ctrlsource)) {
      return lineas()->current().binding(*column);
    }
  }
  return std::nullopt;
}

// Finding and moving

void FrmBasicoDatos::BuscaLista(Control* control) {
  if (refuse_in_edit_mode()) return;
  CntClave* key = control ? dynamic_cast<CntClave*>(control->parent()) : nullptr;
  if (key == nullptr || !key->BuscaLista) {
    return message_box(app, "No se puede buscar en este campo", kAtencion, Icon::information);
  }
  key->BuscaLista();
  Refresca_Grid();
}

Control* FrmBasicoDatos::navigation_control(Control* control) {
  if (control) return control;
  for (Control* member : members()) {
    if (member->tab_index == 1 && member->kind() != Kind::label) return member;
  }
  return nullptr;
}

void FrmBasicoDatos::BuscaPrim() {
  if (Control* control = navigation_control(active_control())) {
    Navega(control, compras::Direction::primero);
  }
}

bool FrmBasicoDatos::BuscAnt() {
  if (!WriteBuffer()) return false;
  Navega(active_control(), compras::Direction::anterior);
  return true;
}

bool FrmBasicoDatos::BuscaSig() {
  if (!WriteBuffer()) return false;
  Navega(navigation_control(active_control()), compras::Direction::siguiente);
  return true;
}

void FrmBasicoDatos::BuscaUlt() { Navega(active_control(), compras::Direction::ultimo); }

void FrmBasicoDatos::Navega(Control* control, compras::Direction direction) {
  if (refuse_in_edit_mode()) return;
  if (!lPermisoConsulta) {
    return message_box(app, "No tiene permiso para consultar registros", kAtencion,
                       Icon::information);
  }
  if (!lNavega || control == nullptr || control->kind() == Kind::page) {
    return message_box(app, "No se puede buscar por este campo", kAtencion, Icon::information);
  }
  std::optional<int> index;
  if (auto* field = dynamic_cast<Field*>(control)) index = field->SQLIndice;
  if (!index) {
    if (CntClave* key = key_container_of(control)) index = key->SQLIndice;
  }
  const std::size_t number = static_cast<std::size_t>(index.value_or(0));
  if (oCapa) {
    oCapa->Navegar(direction, number + 1);
  } else if (main_) {
    Cursor& row = tabla(*tabla_principal);
    if (main_->appended() || !row.go_to(main_->record())) row.go_to_end();
    if (move_row(s, row, direction, number) == Lookup::found) {
      main_->load(row);
      load_lines_without_layer();
    }
  }
  Refresca_Grid();
  refresh();
}

std::vector<RowSource::Field> FrmBasicoDatos::line_fields() const {
  // A column shows as the line's field of it does, else by its own picture.
  std::map<std::string, Picture, std::less<>> typed_as;
  for (Control* each : descendants()) {
    const auto* box = dynamic_cast<TextBox*>(each);
    if (box && table_part(box->ctrlsource) == tabla_lineas->name()) {
      if (const AnyColumn* column = column_named(*tabla_lineas, box->ctrlsource)) {
        typed_as.emplace(column->name(), box->picture());
      }
    }
  }
  std::vector<RowSource::Field> fields;
  for (const AnyColumn& column : tabla_lineas->columns()) {
    const auto typed = typed_as.find(column.name());
    fields.push_back(
        {column.name(), typed != typed_as.end() ? typed->second : column.picture(), column.type()});
  }
  return fields;
}

void FrmBasicoDatos::Refresca_Grid() {
  if (cLista_campos_grid.empty() || !oCapa || myGrid == nullptr) return;
  oCapa->Traer_lineas();
  myGrid->set_rows(RowSource::of(line_fields(), oCapa->curgrid));
  myGrid->refresh();
}

bool FrmBasicoDatos::Encontrar(const Values& key) {
  if (lEditMode) return false;
  if (oCapa) {
    if (oCapa->Encontrar_cabecera(key)) {
      Refresca_Grid();
      refresh();
      return true;
    }
  } else if (main_) {
    Cursor& row = tabla(*tabla_principal);
    if (find_row_by_key(s, row, key) == Lookup::found) {
      main_->load(row);
      load_lines_without_layer();
      refresh();
      return true;
    }
  }
  // A new one with the typed key.
  WorkRow& shown = cabecera();
  if (!shown.appended()) {
    Assignments typed = oCapa ? Assignments{} : valores_nuevos();
    const ColumnList& columns = oCapa ? oCapa->tables.key : clave;
    for (std::size_t k = 0; k < columns.size() && k < key.size(); ++k) {
      typed.push_back({&columns[k].get(), key[k]});
    }
    shown.blank(typed);
    if (oCapa) oCapa->Limpia(), oCapa->cabecera.blank(typed);
    if (!oCapa) load_lines_without_layer();
    Refresca_Grid();
  }
  refresh();
  return false;
}

void FrmBasicoDatos::SetCtrlSource(Container* contenedor) {
  if (!oCapa) return;
  Container& within = contenedor ? *contenedor : *this;
  const std::string header = lower(oCapa->tables.header.name());
  const std::string lines = oCapa->tables.lines ? lower(oCapa->tables.lines->name()) : "";
  for (Control* member : within.members()) {
    if (!usable(*member)) continue;
    if (auto* inner = dynamic_cast<Container*>(member)) {
      SetCtrlSource(inner);
      continue;
    }
    auto* field = dynamic_cast<Field*>(member);
    if (!field || field->lNoCurCapa || field->ctrlsource.empty()) continue;
    const std::size_t point = field->ctrlsource.rfind('.');
    if (point == std::string::npos) continue;
    const std::string table = lower(field->ctrlsource.substr(0, point));
    if (table != header && (lines.empty() || table != lines)) continue;
    const bool in_lines = dynamic_cast<CntLineas*>(&within) ||
                          (within.parent() && dynamic_cast<CntLineas*>(within.parent()));
    field->ctrlsource =
        (in_lines ? cTablaLineas : cTablaPrincipal) + field->ctrlsource.substr(point);
  }
}

bool FrmBasicoDatos::PrimerCampo(Container* contenedor) {
  Container& within = contenedor ? *contenedor : *this;
  Control* candidate = nullptr;
  int lowest = 99999;
  for (Control* member : within.members()) {
    if (!usable(*member)) continue;
    if (auto* pages = dynamic_cast<PageFrame*>(member)) {
      if (pages->active_page() != 1) pages->set_active_page(1);
      continue;
    }
    if (member->kind() == Kind::page) continue;
    Control* target = member;
    if (auto* inner = dynamic_cast<Container*>(member);
        inner && member->kind() == Kind::container) {
      target = nullptr;
      for (Control* each : inner->descendants()) {
        if (each->can_take_focus()) {
          target = each;
          break;
        }
      }
      if (!target) continue;
    }
    if (target->can_take_focus() && member->tab_index < lowest) {
      lowest = member->tab_index;
      candidate = target;
    }
  }
  if (!candidate) return false;
  candidate->set_focus();
  return true;
}

void FrmBasicoDatos::SetUltimo(Container* contenedor) {
  Container& within = contenedor ? *contenedor : *this;
  Field* last = nullptr;
  for (Control* member : within.members()) {
    if (auto* inner = dynamic_cast<Container*>(member)) SetUltimo(inner);
    if (!usable(*member) || member->kind() == Kind::label || member->kind() == Kind::page) continue;
    auto* field = dynamic_cast<Field*>(member);
    if (!field || !field->tab_stop || field->sololectura()) continue;
    if (!last || field->tab_index > last->tab_index) last = field;
  }
  if (last) last->lUltimo = true;
}

// Saving and deleting

bool FrmBasicoDatos::refuse_in_edit_mode() {
  if (!lEditMode) return false;
  s.desktop->wait_window_nowait("Está en MODO EDICION, no puede AÑADIR registros");
  return true;
}

bool FrmBasicoDatos::WriteBuffer() {
  Control* active = active_control();
  if (!active || active->kind() == Kind::grid) return true;
  return active->write_buffer();
}

Values FrmBasicoDatos::clave_mostrada() const {
  Values key;
  for (const AnyColumn& column : clave) key.push_back(cabecera()[column]);
  return key;
}

std::string FrmBasicoDatos::ok_salvar() {
  const Values key = clave_mostrada();
  if (std::ranges::any_of(key, [](const Value& part) { return is_empty(part); })) {
    return "Falta el código";
  }
  return ok_clave_nueva(key);
}

std::string FrmBasicoDatos::ok_clave_nueva(const Values& key) {
  if (!lAnadiendo() || clave.empty()) return {};
  Cursor& row = tabla(*tabla_principal);
  const Lookup stored = find_row_by_key(s, row, key);
  if (stored == Lookup::failed) return "El servidor SQL no responde";
  return stored == Lookup::found ? "Ya existe un registro con ese código" : "";
}

bool FrmBasicoDatos::SalvarDatos() {
  if (refuse_in_edit_mode() || !tabla_principal) return false;
  if (!WriteBuffer()) return false;
  const bool adding = lAnadiendo();
  if (adding ? !lPermisoAlta : !lPermisoModificacion) {
    message_box(
        app,
        adding ? "No tiene Permiso para Dar Altas" : "No tiene permiso para modificar registros",
        s.sys_apli, Icon::information);
    return false;
  }
  if (!question_box(app, "¿Salvar este registro?", "Salvar Datos", Icon::question)) return false;

  if (oCapa) {
    bool saved = false;
    if (!in_layer([&] { saved = oCapa->Salvar_Cabecera(); }, kNotSaved,
                  "Errores, datos NO Salvados")) {
      return true;
    }
    if (saved) {
      oCapa->Limpia();
      Refresca_Grid();
      RefresBH();
      refresh();
      PrimerCampo();
    }
    return true;
  }

  std::string refusal;
  Cursor& row = tabla(*tabla_principal);
  const bool done = perform(s, {.write =
                                    [&] {
                                      refusal = ok_salvar();
                                      if (!refusal.empty()) return false;
                                      if (!adding) {
                                        if (!row.go_to(main_->record())) return false;
                                        if (!s.server_mode()) desimputa(row);
                                        row.update(main_->assignments());
                                      } else {
                                        row.insert(main_->assignments());
                                      }
                                      if (s.server_mode() && sys_f_sql) {
                                        const sql::Result result = adding
                                                                       ? sys_f_sql->insert(s, row)
                                                                       : sys_f_sql->update(s, row);
                                        if (!sent(s, result, kNotSaved)) return false;
                                      }
                                      Imputa();
                                      return true;
                                    },
                                .failure = kNotSaved});
  if (!done) {
    if (!refusal.empty()) {
      message_box(app, refusal, "Errores, datos NO Salvados", Icon::exclamation);
    }
    return true;
  }
  main_->stored(row.record());
  RefresBH();
  Limpia();
  PrimerCampo();
  return true;
}

bool FrmBasicoDatos::in_layer(const std::function<void()>& step, std::string_view failure,
                              std::string_view errors_title) {
  const bool done = perform(s, {.write =
                                    [&] {
                                      step();
                                      return oCapa->cErrores.empty();
                                    },
                                .failure = failure});
  if (done && !oCapa->cIncidencias.empty()) {
    message_box(app, oCapa->cIncidencias, "Incidencias", Icon::information);
  } else if (!done && s.sys_bd_error == 0 && !oCapa->cErrores.empty()) {
    message_box(app, oCapa->cErrores, errors_title, Icon::exclamation);
  }
  return done;
}

bool FrmBasicoDatos::SalvarDatosLineas() {
  if (refuse_in_edit_mode() || !lineas()) return false;
  if (!WriteBuffer()) return false;
  if (!lPermisoModificacion && !(lAnadiendoLinea() && lPermisoAlta)) {
    message_box(app, "No tiene permiso para modificar registros", s.sys_apli, Icon::information);
    return false;
  }
  if (!question_box(app, "¿Salvar las Líneas?", "Salvara Datos", Icon::question)) return false;
  if (!OKSalvarLineas()) return false;
  if (oCapa) {
    if (in_layer([&] { oCapa->Salvar_Linea(); }, kNotSaved, "Errores, datos NO Salvados")) {
      Despues_salvar_linea();
      oCapa->Empezar_interno_Linea();
    }
    Refresca_Grid();
    refresh();
    return true;
  }
  save_lines_without_layer();
  refresh();
  return true;
}

Assignments FrmBasicoDatos::enlace_mostrado() const {
  Assignments link;
  if (!main_) return link;
  for (std::size_t k = 0; k < enlace_lineas.size() && k < clave.size(); ++k) {
    link.push_back({&enlace_lineas[k].get(), (*main_)[clave[k]]});
  }
  return link;
}

void FrmBasicoDatos::load_lines_without_layer() {
  if (!lines_ || enlace_lineas.empty()) return;
  std::vector<WorkRow> rows;
  if (!main_->appended()) {
    if (s.server_mode() && sys_f_sql &&
        !sys_f_sql->fetch_lines(s, *tabla_lineas, clave_mostrada())) {
      f_error(s, "El servidor SQL no responde");
    }
    Cursor& row = tabla(*tabla_lineas);
    const Condition of_header = matching(enlace_mostrado());
    auto scan = orden_lineas ? row.scan(of_header, *orden_lineas) : row.scan(of_header);
    for (Cursor& line : scan) rows.emplace_back(*tabla_lineas).load(line);
  }
  lines_->set_rows(std::move(rows));
  lines_->start_new(enlace_mostrado());
}

// Every line that is new or changed is written and sent, in one transaction: all or none.
bool FrmBasicoDatos::save_lines_without_layer() {
  lines_->keep();
  const std::vector<std::size_t> changed = lines_->modified();
  if (changed.empty()) return true;
  std::vector<WorkRow>& rows = lines_->rows();
  const Assignments link = enlace_mostrado();
  std::vector<RecordId> records;
  Cursor& row = tabla(*tabla_lineas);
  const bool done = perform(
      s, {.write =
              [&] {
                records.clear();
                for (const std::size_t place : changed) {
                  WorkRow line = rows[place];
                  for (const Assignment& part : link) line.set(*part.column, part.value);
                  const bool adding = line.appended();
                  if (adding) {
                    row.insert(line.assignments());
                  } else {
                    if (!row.go_to(line.record())) return false;
                    row.update(line.assignments());
                  }
                  if (s.server_mode() && sys_fl_sql &&
                      !sent(s, adding ? sys_fl_sql->insert(s, row) : sys_fl_sql->update(s, row),
                            kNotSaved)) {
                    return false;
                  }
                  records.push_back(row.record());
                }
                return true;
              },
          .failure = kNotSaved});
  if (!done) return false;
  for (std::size_t k = 0; k < changed.size(); ++k) {
    WorkRow& line = rows[changed[k]];
    for (const Assignment& part : link) line.set(*part.column, part.value);
    line.stored(records[k]);
  }
  lines_->start_new(link);
  return true;
}

bool FrmBasicoDatos::Borra() {
  if (refuse_in_edit_mode() || !tabla_principal) return false;
  if (!WriteBuffer()) return false;
  if (!lPermisoBaja) {
    message_box(app, "No tiene permiso para borrar registros", s.sys_apli, Icon::information);
    return false;
  }
  if (!question_box(app, "¿Borrar este registro?", "Proceso IRREVERSIBLE", Icon::question,
                    Answer::no)) {
    TRevert();
    refresh();
    return false;
  }
  if (oCapa) {
    if (in_layer([&] { oCapa->Borrar_cabecera(); }, kNotDeleted, "Errores, datos NO Borrados")) {
      oCapa->Limpia();
    }
  } else if (!main_->appended()) {
    // The user's line goes with the header when they say so. They are asked before the
    // transaction opens, so that none waits for them.
    const bool with_line =
        lines_ && question_box(app, "¿Borrar esta Línea?", "Proceso IRREVERSIBLE", Icon::question,
                               Answer::no);
    const bool stored_line = with_line && !lines_->current().appended();
    std::string refusal;
    Cursor& row = tabla(*tabla_principal);
    const bool done = perform(s, {.write =
                                      [&] {
                                        if (!row.go_to(main_->record())) return false;
                                        refusal = ok_borrar();
                                        if (!refusal.empty()) return false;
                                        // What is taken back is what was stored, not the edit.
                                        if (!s.server_mode()) desimputa(row);
                                        if (stored_line && !erase_stored_line()) return false;
                                        BorraOtras();
                                        if (!row.go_to(main_->record())) return false;
                                        if (s.server_mode() && sys_f_sql &&
                                            !sent(s, sys_f_sql->erase(s, row), kNotDeleted)) {
                                          return false;
                                        }
                                        row.erase();
                                        return true;
                                      },
                                  .failure = kNotDeleted});
    if (!done && !refusal.empty()) {
      message_box(app, refusal, "Errores, datos NO Borrados", Icon::exclamation);
    }
    if (done) Limpia();
  } else {
    Limpia();
  }
  refresh();
  Refresca_Grid();
  RefresBH();
  PrimerCampo();
  return true;
}

void FrmBasicoDatos::BorraLineas() {
  if (refuse_in_edit_mode() || !lineas()) return;
  if (!lPermisoBaja && !lPermisoModificacion) {
    return message_box(app, "No tiene permiso para borrar registros", s.sys_apli,
                       Icon::information);
  }
  if (!question_box(app, "¿Borrar esta Línea?", "Proceso IRREVERSIBLE", Icon::question,
                    Answer::no)) {
    return;
  }
  if (oCapa) {
    if (in_layer([&] { oCapa->Borrar_Linea(); }, kNotDeleted, "Errores, datos NO borrados")) {
      oCapa->Empezar_interno_Linea();
      refresh();
    }
    Refresca_Grid();
    return;
  }
  delete_line_without_layer();
  refresh();
}

bool FrmBasicoDatos::delete_line_without_layer() {
  if (lines_->current().appended()) {
    lines_->erase_current();
    return true;
  }
  const bool done =
      perform(s, {.write = [this] { return erase_stored_line(); }, .failure = kNotDeleted});
  if (done) lines_->erase_current();
  return done;
}

bool FrmBasicoDatos::erase_stored_line() {
  Cursor& row = tabla(*tabla_lineas);
  if (!row.go_to(lines_->current().record())) return false;
  if (s.server_mode() && sys_fl_sql && !sent(s, sys_fl_sql->erase(s, row), kNotDeleted)) {
    return false;
  }
  row.erase();
  return true;
}

void FrmBasicoDatos::Add() {
  if (!lPermisoAlta) return f_error(s, "No tiene Permiso para Dar Altas");
  if (refuse_in_edit_mode()) return;
  if (oCapa) {
    oCapa->Limpia();
  } else if (main_) {
    main_->blank(valores_nuevos());
  } else {
    s.desktop->wait_window_nowait("No Existe la Tabla");
  }
  refresh();
}

Assignments FrmBasicoDatos::valores_nuevos() {
  Assignments values;
  if (const AnyColumn* empresa = tabla_principal->find_column("empresa")) {
    values.push_back({empresa, s.empresa_actual});
  }
  return values;
}

void FrmBasicoDatos::Limpia() {
  if (lEditMode) {
    s.desktop->wait_window_nowait("Está en MODO EDICION, no puede AÑADIR registros.");
    return;
  }
  if (oCapa) {
    oCapa->Limpia();
    if (!oCapa->cIncidencias.empty()) f_error(s, oCapa->cIncidencias);
    Refresca_Grid();
  } else {
    if (main_) main_->blank(valores_nuevos());
    if (lines_) {
      lines_->set_rows({});
      lines_->start_new(enlace_mostrado());
    }
  }
  refresh();
}

int FrmBasicoDatos::Modificado(bool tlMsg) const {
  if (oCapa) return oCapa->Existe_cabecera() ? 1 : 2;
  if (!main_) {
    s.desktop->wait_window_nowait("NO se ha establecido el BUFFER");
    return 0;
  }
  if (main_->appended()) return 2;
  if (main_->edited()) return 1;
  if (tlMsg) s.desktop->wait_window_nowait("NO se han Modificado Datos");
  return 0;
}

void FrmBasicoDatos::TRevert() {
  WorkRow& shown = cabecera();
  if (shown.appended()) return;
  Cursor& row = oCapa ? oCapa->cFich_cabecera() : tabla(*tabla_principal);
  if (row.go_to(shown.record())) shown.load(row);
}

void FrmBasicoDatos::DoLosOK() {
  std::function<void(Container&)> walk = [&](Container& within) {
    for (Control* member : within.members()) {
      if (!usable(*member)) continue;
      if (auto* key = dynamic_cast<CntClave*>(member); key && !key->lesPrincipal && key->Validar) {
        key->Validar();
      }
      if (auto* pages = dynamic_cast<PageFrame*>(member)) {
        if (pages->page_count() > 0) walk(pages->page(pages->active_page()));
        continue;
      }
      if (auto* inner = dynamic_cast<Container*>(member)) walk(*inner);
    }
  };
  walk(*this);
}

// What the keys and the toolbars do

void FrmBasicoDatos::salvar() {
  if (lEnLinea) {
    SalvarDatosLineas();
  } else {
    SalvarDatos();
  }
}

void FrmBasicoDatos::borrar() {
  if (lEnLinea) {
    BorraLineas();
  } else {
    Borra();
  }
}

void FrmBasicoDatos::limpiar() {
  if (lEnLinea) {
    if (refuse_in_edit_mode()) return;
    if (oCapa) {
      oCapa->Empezar_interno_Linea();
    } else if (lines_) {
      // What was typed on the line stays among the lines, to be saved with them.
      lines_->keep();
      lines_->start_new(enlace_mostrado());
    }
    refresh();
    return;
  }
  PrimerCampo();
  Limpia();
}

void FrmBasicoDatos::aceptar() {
  const std::string refusal = ok_aceptar();
  if (!refusal.empty()) return message_box(app, refusal, "Atencion", Icon::none);
  uRetVal = true;
  SalirFrm();
}

bool FrmBasicoDatos::grid_has_focus() const {
  const Control* active = active_control();
  return active && (active->kind() == Kind::grid || active->kind() == Kind::column);
}

bool FrmBasicoDatos::SalirFrm() {
  if (lEditMode) {
    hide();
    return false;
  }
  if (!WriteBuffer()) return false;
  hide();
  if (oCapa && oCapa->lModoEspecial) {
    oCapa->cambiar();
    if (!oCapa->cIncidencias.empty()) f_error(s, oCapa->cIncidencias);
  }
  if (!QueryUnload()) {
    show();
    return false;
  }
  return true;
}

void FrmBasicoDatos::CambEmpresa() {
  if (lEditMode) return;
  if (oCapa && oCapa->lModoEspecial) {
    oCapa->cambiar();
    if (!oCapa->cIncidencias.empty()) f_error(s, oCapa->cIncidencias);
  }
  TRevert();
  FrmDaEmpresa dialog(app);
  dialog.run();
  Limpia();
}

void FrmBasicoDatos::CambMoneda() {
  if (lEditMode) return;
  if (!lCamb_moneda) {
    return message_box(app, "En esta pantalla no se puede realizar este Cálculo", "Euros",
                       Icon::information);
  }
  if (!oCapa || !tabla_principal) return;
  if (!lPermisoModificacion) {
    return message_box(app, "No tiene permiso para modificar registros", s.sys_apli,
                       Icon::information);
  }
  const AnyColumn* en_euro = tabla_principal->find_column("en_euro");
  if (!en_euro) return;
  const bool in_euros = as<bool>(cabecera()[*en_euro]);
  if (!s.sy_oblig.empty() && in_euros == (s.sy_oblig != "P")) {
    return message_box(app, "No se puede cambiar de moneda pues ya está en la moneda obligatoria",
                       "Cambio de moneda", Icon::information);
  }
  oCapa->Cambiar_Moneda(!in_euros);
  oCapa->Encontrar_cabecera(oCapa->key());
  Refresca_Grid();
  refresh();
}

bool FrmBasicoDatos::out_of_sight(const std::function<void()>& listing) {
  if (!lPermisoConsulta) {
    message_box(app, "No tiene permiso para consultar registros", s.sys_apli, Icon::information);
    return false;
  }
  const bool was_shown = shown();
  if (was_shown) hide();
  const ScopeGuard back([&] {
    if (was_shown) show();
  });
  // The form's hot keys come back afterwards, as after a jump.
  const auto keys = scoped_value(keys_pushed_, keys_pushed_ + 1);
  listing();
  return true;
}

void FrmBasicoDatos::Listado() {
  if (lEditMode) return;
  const bool own = !cDoListados.empty();
  const bool listed = out_of_sight([&] {
    own ? run_program(s, cDoListados) : run_program(s, "eje_cong", {cTablaSetInicial_interno});
  });
  if (listed && own) Refresca_Grid();
}

void FrmBasicoDatos::Imprimir() {
  if (lEditMode || !cExprImprimir) return;
  static_cast<void>(out_of_sight([&] {
    const auto visual = scoped_value(s.sys_impresion_visual, true);
    cExprImprimir();
  }));
}

void FrmBasicoDatos::ModMemo() {
  if (lEditMode || !tabla_principal) return;
  if (!lPermisoModificacion) {
    return message_box(app, "No tiene permiso para modificar registros", s.sys_apli,
                       Icon::information);
  }
  if (lEnLinea && tabla_lineas && tabla_lineas->find_column("memo")) {
    FrmDaMemo(*this, cTablaLineas + ".memo").run();
  } else if (Control* memo = find("Edtcampomemo1"); memo && memo->can_take_focus()) {
    memo->set_focus();
    return;
  } else if (tabla_principal->find_column("memo")) {
    FrmDaMemo(*this, cTablaPrincipal + ".memo").run();
  }
  refresh();
}

bool FrmBasicoDatos::attachment(const AnyColumn& column, std::string_view what) {
  if (lEditMode) return false;
  const bool picture = what == "Foto";
  if (s.sys_bd == StorageMode::oracle) {
    f_error(s, "Esta opcion no esta disponible");
    return false;
  }
  if (!lPermisoModificacion) {
    message_box(app, "No tiene permiso para modificar registros", s.sys_apli, Icon::information);
    return false;
  }
  s.desktop->set_status(picture ? "Adjunte una imagen a la ficha" : "Adjunte un sonido a la ficha");
  const ScopeGuard clear([this] { s.desktop->set_status({}); });
  WorkRow& row = lEnLinea && lineas() ? lineas()->current() : cabecera();
  if (s.server_mode() && row.appended()) {
    message_box(app,
                picture ? "Sólo se puede adjuntar la Imagen a Fichas existentes"
                        : "Solo puede adjuntar sonidos a fichas existentes",
                picture ? "Foto" : "sonido", Icon::stop);
    return false;
  }
  const auto file = s.desktop->choose_file(
      picture ? "Imagen" : "Sonido",
      picture ? "Imágenes (*.png *.jpg *.bmp)" : "Sonidos (*.wav *.mp3 *.ogg)");
  if (!file) return true;
  row.set(column, read_blob(*file));
  if (!row.appended()) {
    Cursor& stored = tabla(row.table());
    const Mirror* mirror = &row.table() == tabla_principal ? sys_f_sql : sys_fl_sql;
    static_cast<void>(perform(s, {.write = [&] {
                                if (!stored.go_to(row.record())) return false;
                                stored.update({{&column, row[column]}});
                                return !s.server_mode() || !mirror ||
                                       sent(s, mirror->update_column(s, stored, column),
                                            picture
                                                ? "Error del servidor SQL actualizando la imagen"
                                                : "Error del servidor SQL actualizando el sonido");
                              }}));
  }
  refresh();
  return true;
}

bool FrmBasicoDatos::ModFoto() {
  const Table* table = lEnLinea && tabla_lineas ? tabla_lineas : tabla_principal;
  const AnyColumn* foto = table ? table->find_column("foto") : nullptr;
  return foto && attachment(*foto, "Foto");
}

bool FrmBasicoDatos::ModSonido() {
  const Table* table = lEnLinea && tabla_lineas ? tabla_lineas : tabla_principal;
  const AnyColumn* sonido = table ? table->find_column("sonido") : nullptr;
  return sonido && attachment(*sonido, "Sonido");
}

std::optional<Values> FrmBasicoDatos::salto(std::string_view tcFichero, const Values& arguments) {
  const bool was_shown = shown();
  if (was_shown) hide();
  const auto jumping = scoped_value(in_jump_, true);
  const auto keys = scoped_value(keys_pushed_, keys_pushed_ + 1);
  const ScopeGuard back([&] {
    Refresca_Grid();
    if (was_shown) show();
  });
  return run_program(s, tcFichero, arguments);
}

bool FrmBasicoDatos::RefresBH(int tnBoton, bool tlCheck, bool tlEnable) {
  if (lEditMode || !app.toolbars) return false;
  TbrGral& gral = app.toolbars->goBHGral;
  TbrNavegar& navegar = app.toolbars->goBHNavegar;
  if (tnBoton != 0) {
    const std::pair<TbrBarraHBase*, const char*> button =
        [&]() -> std::pair<TbrBarraHBase*, const char*> {
      switch (tnBoton) {
        case 2:
          return {&navegar, "Cmdbhgrl4"};
        case 3:
          return {&navegar, "Cmdbhgrl3"};
        case 5:
          return {&navegar, "Cmdbhgrl2"};
        case 6:
          return {&navegar, "Cmdbhgrl1"};
        case 32:
          return {&gral, "Cmdbhgrl3"};
        case 33:
          return {&gral, "Cmdbhgrl5"};
        default:
          return {nullptr, nullptr};
      }
    }();
    if (!button.first) return false;
    button.first->set_enabled(button.second, tlEnable);
    if (tlCheck) button.first->set_checked(button.second, true);
    return true;
  }
  const bool moves = lNavega && lPermisoConsulta;
  for (const char* move : {"Cmdbhgrl4", "Cmdbhgrl3", "Cmdbhgrl2", "Cmdbhgrl1"}) {
    navegar.set_enabled(move, moves);
  }
  navegar.set_enabled("CmdbhSalvar", lPermisoAlta || lPermisoModificacion);
  gral.set_enabled("CmdbhgrlLista", lLista || lListaOtraTabla);
  gral.set_enabled("Cmdbhgrl5", lPermisoAlta || lPermisoModificacion);
  gral.set_enabled("CmdbhgrlDel", lPermisoBaja);
  gral.set_enabled("Cmdbhgrl3", lPermisoConsulta);
  if (tabla_principal && (oCapa || main_)) {
    const WorkRow& row = cabecera();
    if (const AnyColumn* foto = tabla_principal->find_column("foto")) {
      gral.set_checked("Chkbh3", !is_empty(row[*tabla_principal->find_column("memo")]));
      gral.set_checked("Chkbh4", !is_empty(row[*foto]));
      gral.set_checked("Chkbh5", !is_empty(row[*tabla_principal->find_column("sonido")]));
      gral.set_enabled("CmdbhCambMoneda", lCamb_moneda);
    }
    if (const AnyColumn* en_euro = tabla_principal->find_column("en_euro")) {
      const bool euros = as<bool>(row[*en_euro]);
      gral.set_checked("ChkbhPta", !euros);
      gral.set_checked("ChkbhEuro", euros);
    }
  }
  return true;
}

void FrmBasicoDatos::QuitarPonerBotonesBH() {
  Toolbars& bars = toolbars(app);
  for (const auto& member : bars.goBHGral.members()) member.action->setVisible(true);
  bars.goBHGral.set_visible("CmdbhAceptar", false);
  bars.goBHGral.set_visible(true);
  bars.goBHNavegar.set_visible(true);
}

namespace {

/// A hot key of the data form. Those with a `grid_refusal` do nothing while the grid has the focus.
struct HotKey {
  int code;
  Qt::KeyboardModifiers modifiers;
  std::function<void(FrmBasicoDatos&)> action;  ///< None for a key that only does nothing.
  std::string_view grid_refusal{};
};

}  // namespace

bool FrmBasicoDatos::key_press(const QKeyEvent& key) {
  using F = FrmBasicoDatos;
  static constexpr Qt::KeyboardModifiers kPlain{};
  static const HotKey kKeys[] = {
      {Qt::Key_P, Qt::AltModifier, &F::Imprimir},
      {Qt::Key_N, Qt::ControlModifier, &F::ModMemo},
      {Qt::Key_S, Qt::ControlModifier, &F::ModSonido},
      {Qt::Key_I, Qt::ControlModifier, &F::ModFoto},
      {Qt::Key_E, Qt::ControlModifier, &F::CambMoneda},
      {Qt::Key_F2, Qt::ControlModifier, &F::borrar, "Salga de la 'rejilla' para poder borrar"},
      {Qt::Key_F11, Qt::ControlModifier, &F::BuscaPrim},
      {Qt::Key_F12, Qt::ControlModifier, &F::BuscaUlt},
      {Qt::Key_F2, kPlain, &F::salvar, "Salga de la 'rejilla' para poder salvar"},
      {Qt::Key_F3, kPlain, &F::Listado},
      {Qt::Key_F4, kPlain, &F::lista},
      {Qt::Key_F5, kPlain, &F::limpiar, "Salga de la 'rejilla' para limpiar los datos"},
      {Qt::Key_F6, kPlain, nullptr},
      {Qt::Key_F7, kPlain, nullptr},
      {Qt::Key_F8, kPlain, nullptr},
      {Qt::Key_F9, kPlain, &F::CambEmpresa},
      {Qt::Key_F11, kPlain, &F::BuscAnt},
      {Qt::Key_F12, kPlain, &F::BuscaSig},
      {Qt::Key_Escape, kPlain, &F::SalirFrm},
  };
  if (hot_keys_put_aside()) return false;
  if (lEditMode) {
    if (key.key() == Qt::Key_Escape) SalirFrm();
    return false;
  }
  // Of the modifiers only one counts, Alt before Ctrl; with Shift alone no hot key is pressed.
  const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
  const Qt::KeyboardModifiers modifiers = held & Qt::AltModifier       ? Qt::AltModifier
                                          : held & Qt::ControlModifier ? Qt::ControlModifier
                                          : held & Qt::ShiftModifier   ? Qt::ShiftModifier
                                                                       : kPlain;
  const auto hot = std::ranges::find_if(
      kKeys, [&](const HotKey& k) { return k.code == key.key() && k.modifiers == modifiers; });
  if (hot == std::end(kKeys)) return false;
  if (!hot->grid_refusal.empty() && grid_has_focus()) {
    message_box(app, hot->grid_refusal, s.sys_apli, Icon::information);
  } else if (hot->action) {
    hot->action(*this);
  }
  return true;
}

}  // namespace compras::forms
