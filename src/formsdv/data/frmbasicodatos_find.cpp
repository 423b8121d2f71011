// The data form's finding and moving among the stored headers, and its first and last fields.

#include "formsdv/base/message_box.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/frmbasicodatos_parts.h"
#include "platform/ui/desktop.h"
#include "session/lookups.h"

namespace compras::forms {

using namespace data_form;

namespace {

// Starts at the control itself and climbs through its parents, so the nearest key container is the
// one returned. A null control gives null.
CntClave* key_container_of(Control* control) {
  for (Control* each = control; each != nullptr; each = each->parent()) {
    if (auto* key = dynamic_cast<CntClave*>(each)) return key;
  }
  return nullptr;
}

}  // namespace

// Finding and moving

bool FrmBasicoDatos::refuse_to_consult() {
  // True means that the user was refused and has been told, so callers just stop.
  if (lPermisoConsulta) return false;
  message_box(app, "No tiene permiso para consultar registros", kAtencion, Icon::information);
  return true;
}

// Only the control's immediate parent is tried as its key container, whereas Navega() climbs the
// whole chain.
void FrmBasicoDatos::BuscaLista(Control* control) {
  if (refuse_in_edit_mode()) return;
  CntClave* key = control ? dynamic_cast<CntClave*>(control->parent()) : nullptr;
  // The list of the form's own codes shows its records.
  if (key && key->lesPrincipal && refuse_to_consult()) return;
  // A list of the key's own counts as shown whatever the user does in it. Only lista_por_defecto()
  // can answer that there is no list.
  const bool listed =
      key && (key->BuscaLista ? (key->BuscaLista(), true) : lista_por_defecto(*key));
  if (!listed) {
    return message_box(app, "No se puede buscar en este campo", kAtencion, Icon::information);
  }
  Refresca_Grid();
}

// Without an active control, the first member with tab index 1 that is not a label stands in for
// it. Null is possible, and Navega() answers it with a message.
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
  // When WriteBuffer() refuses, the form stays on its record.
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

// The field or key container that has the focus decides the order in which the headers are walked.
// A page is not a field to search by.
void FrmBasicoDatos::Navega(Control* control, compras::Direction direction) {
  if (refuse_in_edit_mode() || refuse_to_consult()) return;
  if (!lNavega || control == nullptr || control->kind() == Kind::page) {
    return message_box(app, "No se puede buscar por este campo", kAtencion, Icon::information);
  }
  std::optional<int> index;
  // The field's own index goes before that of the container around it. With neither, the index is
  // 0.
  if (auto* field = dynamic_cast<Field*>(control)) index = field->SQLIndice;
  if (!index) {
    if (CntClave* key = key_container_of(control)) index = key->SQLIndice;
  }
  const std::size_t number = static_cast<std::size_t>(index.value_or(0));
  if (oCapa) {
    // The layer is given a number one higher than move_row() is: index 0 goes to it as 1.
    oCapa->Navegar(direction, number + 1);
  } else if (main_) {
    Cursor& row = tabla(*tabla_principal);
    // A new header, or one whose record is not found, has no place among the stored ones, so the
    // move starts from the end.
    if (main_->appended() || !row.go_to(main_->record())) row.go_to_end();
    if (move_row(s, row, direction, number) == Lookup::found) {
      // The lines are reloaded after the header because they belong to the one now shown. If no
      // row is found, both stay as they were.
      main_->load(row);
      load_lines_without_layer();
    }
  }
  Refresca_Grid();
  refresh();
}

// True if the key is of a stored header that the user may not consult; the form is then cleared.
// Headers that alta_propia() recognises are exempt.
bool FrmBasicoDatos::hidden_from_user(const Values& key) {
  if (lPermisoConsulta || alta_propia(key) || (!oCapa && !tabla_principal)) return false;
  Cursor& row = oCapa ? oCapa->cFich_cabecera() : tabla(*tabla_principal);
  // A key that is not stored hides nothing, so Encontrar() can go on to offer it as a new one.
  if (find_row_by_key(s, row, key) != Lookup::found) return false;
  refuse_to_consult();
  Limpia();
  return true;
}

// Shows the header with this key and returns true, or sets up a new one with the key and returns
// false. False also covers edit mode and a hidden header, where no new one is prepared.
bool FrmBasicoDatos::Encontrar(const Values& key) {
  if (lEditMode || hidden_from_user(key)) return false;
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
  // A header that is already new keeps what has been typed on it instead of being blanked again.
  if (!shown.appended()) {
    Assignments typed = oCapa ? Assignments{} : valores_nuevos();
    const ColumnList& columns = oCapa ? oCapa->tables.key : clave;
    // Columns and values are paired by position up to the shorter list. With two key columns and
    // one value, only the first column is filled.
    for (std::size_t k = 0; k < columns.size() && k < key.size(); ++k) {
      typed.push_back({&columns[k].get(), key[k]});
    }
    shown.blank(typed);
    // The layer's header gets the typed key after Limpia(), so that the key outlasts the clearing.
    if (oCapa) oCapa->Limpia(), oCapa->cabecera.blank(typed);
    if (!oCapa) load_lines_without_layer();
    Refresca_Grid();
  }
  refresh();
  return false;
}

const ColumnList& FrmBasicoDatos::key_columns() const { return oCapa ? oCapa->tables.key : clave; }

// True means that a search was made, not that the key was found. A new header is left alone, since
// its key is still being typed.
bool FrmBasicoDatos::another_key(const AnyColumn& column, const Value& typed) {
  const WorkRow& shown = cabecera();
  if (lEditMode || shown.appended()) return false;
  // The typed value is compared in the form the column would store it, so a difference that
  // storing removes does not start a search.
  if (column.stored(typed) == shown[column]) return false;
  Values key;
  // Parts are told apart by address, so the column must be the very object in key_columns(). If
  // the header shows 1 and 20 and the user types 30 in the second part, the search is for 1 and
  // 30.
  for (const AnyColumn& part : key_columns()) key.push_back(&part == &column ? typed : shown[part]);
  Encontrar(key);
  return true;
}

// Points the fields at the form's current table names. This is done only with a layer, and nested
// containers are handled by recursion.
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
    // Fields bound to some other table keep their source. An empty lines name is tested first so
    // that it cannot match.
    if (table != header && (lines.empty() || table != lines)) continue;
    // The part from the last point on is kept and the table before it replaced. Where the field
    // sits, within the lines or not, decides the new table.
    field->ctrlsource =
        (within_lines(within) ? cTablaLineas : cTablaPrincipal) + field->ctrlsource.substr(point);
  }
}

// Focuses the member with the lowest tab index. On a tie the earlier member wins, because the
// comparison is strict. False if nothing can take the focus.
bool FrmBasicoDatos::PrimerCampo(Container* contenedor) {
  Container& within = contenedor ? *contenedor : *this;
  Control* candidate = nullptr;
  int lowest = 99999;
  for (Control* member : within.members()) {
    if (!usable(*member)) continue;
    if (auto* pages = dynamic_cast<PageFrame*>(member)) {
      // A page frame is only turned back to its first page; its fields do not compete for the
      // focus.
      if (pages->active_page() != 1) pages->set_active_page(1);
      continue;
    }
    if (member->kind() == Kind::page) continue;
    Control* target = member;
    if (auto* inner = dynamic_cast<Container*>(member);
        inner && member->kind() == Kind::container) {
      // A container competes with its own tab index but hands the focus to its first able
      // descendant. One with index 2 beats a field with index 3, even if its inner field has index
      // 9.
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

// Each container gets a last field of its own, since the recursion marks one at every level.
void FrmBasicoDatos::SetUltimo(Container* contenedor) {
  Container& within = contenedor ? *contenedor : *this;
  Field* last = nullptr;
  for (Control* member : within.members()) {
    if (auto* inner = dynamic_cast<Container*>(member)) SetUltimo(inner);
    if (!usable(*member) || member->kind() == Kind::label || member->kind() == Kind::page) continue;
    auto* field = dynamic_cast<Field*>(member);
    // Fields that Tab skips or that are read only cannot be the last one, or the mark would sit
    // where the user never arrives by tabbing.
    if (!field || !field->tab_stop || field->sololectura()) continue;
    if (!last || field->tab_index > last->tab_index) last = field;
  }
  if (last) last->lUltimo = true;
}

}  // namespace compras::forms
