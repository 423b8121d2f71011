// What the data form's hot keys and toolbar buttons do, and the toolbar's state.

#include <QKeyEvent>

#include "context/messages.h"
#include "context/programs.h"
#include "formsdv/base/message_box.h"
#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/toolbars.h"
#include "formsdv/dialogs/company_dialog.h"
#include "platform/ui/desktop.h"
#include "platform/values/scope_guard.h"
#include "screenkit/jump.h"
#include "session/program_start.h"

namespace compras::forms {

// What the keys and the toolbars do

void FrmBasicoDatos::salvar() {
  // The same key or button serves header and lines; lEnLinea, which tells where the user is, picks
  // between them.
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
    // In the lines only the current line is replaced by a new one; the header is cleared only from
    // outside them.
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

// ok_aceptar() answers with the reason for refusing, and an empty text accepts. The result is set
// before SalirFrm() so that it is in place when the form hides.
void FrmBasicoDatos::aceptar() {
  const std::string refusal = ok_aceptar();
  if (!refusal.empty()) return message_box(app, refusal, "Atencion", Icon::none);
  uRetVal = true;
  SalirFrm();
}

bool FrmBasicoDatos::grid_has_focus() const {
  const Control* active = active_control();
  // Focus within the grid may rest on one of its columns, so both kinds count.
  return active && (active->kind() == Kind::grid || active->kind() == Kind::column);
}

// True means that the form may be closed. In edit mode it is just hidden and the answer is false.
bool FrmBasicoDatos::SalirFrm() {
  if (lEditMode) {
    hide();
    return false;
  }
  if (!WriteBuffer()) return false;
  hide();
  // The layer's pending change runs after the form is hidden. Its incidents are reported but do
  // not stop the exit.
  if (oCapa && oCapa->lModoEspecial) {
    oCapa->cambiar();
    if (!oCapa->cIncidencias.empty()) f_error(s, oCapa->cIncidencias);
  }
  // A refusal to unload brings the hidden form back.
  if (!QueryUnload()) {
    show();
    return false;
  }
  return true;
}

// The layer's pending change and the unsaved edits are dealt with before the dialog, while the
// rows still belong to the company they were read for. Limpia() follows whatever the dialog
// answered.
void FrmBasicoDatos::CambEmpresa() {
  if (lEditMode) return;
  if (oCapa && oCapa->lModoEspecial) {
    oCapa->cambiar();
    if (!oCapa->cIncidencias.empty()) f_error(s, oCapa->cIncidencias);
  }
  TRevert(true, "TODAS");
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
  // With an obligatory currency of P, a record not in euros is refused; with another non-empty
  // value, one in euros is. When it is empty, both directions are allowed.
  if (!s.sy_oblig.empty() && in_euros == (s.sy_oblig != "P")) {
    return message_box(app, "No se puede cambiar de moneda pues ya está en la moneda obligatoria",
                       "Cambio de moneda", Icon::information);
  }
  oCapa->Cambiar_Moneda(!in_euros);
  // The header is found again by its own key so that the form shows the converted amounts.
  oCapa->Encontrar_cabecera(oCapa->key());
  Refresca_Grid();
  refresh();
}

// Runs a listing with the form hidden. False means only that permission was lacking and nothing
// ran.
bool FrmBasicoDatos::out_of_sight(const std::function<void()>& listing) {
  if (!lPermisoConsulta) {
    message_box(app, "No tiene permiso para consultar registros", s.sys_apli, Icon::information);
    return false;
  }
  const bool was_shown = shown();
  if (was_shown) hide();
  // The guard shows the form again even if the listing throws, and only if it was shown before.
  // Being declared before the key count, it acts after that count is restored.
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
    // A form with a listing program of its own runs that one; the others run the general one on
    // their initial table.
    own ? run_program(s, cDoListados) : run_program(s, "eje_cong", {cTablaSetInicial_interno});
  });
  // Only the form's own program is followed by a refresh of the grid.
  if (listed && own) Refresca_Grid();
}

void FrmBasicoDatos::Imprimir() {
  if (lEditMode || !cExprImprimir) return;
  static_cast<void>(out_of_sight([&] {
    // The setting holds just while the expression runs, and its earlier value returns afterwards.
    const auto visual = scoped_value(s.sys_impresion_visual, true);
    cExprImprimir();
  }));
}

// Runs another program from this form and passes on its result. Unlike out_of_sight(), it makes no
// check of permission.
std::optional<Values> FrmBasicoDatos::salto(std::string_view tcFichero, const Values& arguments) {
  const bool was_shown = shown();
  if (was_shown) hide();
  const auto jumping = scoped_value(in_jump_, true);
  const auto keys = scoped_value(keys_pushed_, keys_pushed_ + 1);
  // Declared last, this guard acts first: the grid is refreshed and the form shown while in_jump_
  // is still set and the keys are still pushed.
  const ScopeGuard back([&] {
    Refresca_Grid();
    if (was_shown) show();
  });
  return run_program(s, tcFichero, arguments);
}

// A button number other than 0 changes that button alone; 0 brings both toolbars into line with
// the form's permissions and record. False in edit mode, without toolbars or for an unknown
// number.
bool FrmBasicoDatos::RefresBH(int tnBoton, bool tlCheck, bool tlEnable) {
  if (lEditMode || !app.toolbars) return false;
  TbrGral& gral = app.toolbars->goBHGral;
  TbrNavegar& navegar = app.toolbars->goBHNavegar;
  if (tnBoton != 0) {
    // Translates the number into a toolbar and a button name: 2 is Cmdbhgrl4 on the navigation
    // bar, while 33 is Cmdbhgrl5 on the general one.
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
    // tlCheck can only check the button; passing false leaves its mark as it was.
    if (tlCheck) button.first->set_checked(button.second, true);
    return true;
  }
  // Moving needs both a form that can navigate and permission to consult, as in Navega().
  const bool moves = lNavega && lPermisoConsulta;
  for (const char* move : {"Cmdbhgrl4", "Cmdbhgrl3", "Cmdbhgrl2", "Cmdbhgrl1"}) {
    navegar.set_enabled(move, moves);
  }
  // Either permission is enough, since saving may add a record or change one.
  navegar.set_enabled("CmdbhSalvar", lPermisoAlta || lPermisoModificacion);
  gral.set_enabled("CmdbhgrlLista", lLista || lListaOtraTabla);
  gral.set_enabled("Cmdbhgrl5", lPermisoAlta || lPermisoModificacion);
  gral.set_enabled("CmdbhgrlDel", lPermisoBaja);
  gral.set_enabled("Cmdbhgrl3", lPermisoConsulta);
  if (tabla_principal && (oCapa || main_)) {
    const WorkRow& row = cabecera();
    // For a table without this column, the three marks and the currency button stay as they were.
    if (const AnyColumn* foto = tabla_principal->find_column("foto")) {
      gral.set_checked("Chkbh3", !is_empty(row[*tabla_principal->find_column("memo")]));
      gral.set_checked("Chkbh4", !is_empty(row[*foto]));
      gral.set_checked("Chkbh5", !is_empty(row[*tabla_principal->find_column("sonido")]));
      gral.set_enabled("CmdbhCambMoneda", lCamb_moneda);
    }
    if (const AnyColumn* en_euro = tabla_principal->find_column("en_euro")) {
      const bool euros = as<bool>(row[*en_euro]);
      // The two currency marks are always set as opposites.
      gral.set_checked("ChkbhPta", !euros);
      gral.set_checked("ChkbhEuro", euros);
    }
  }
  return true;
}

void FrmBasicoDatos::QuitarPonerBotonesBH() {
  Toolbars& bars = toolbars(app);
  // Every button is made visible first, so hiding CmdbhAceptar has to come after this loop.
  for (const auto& member : bars.goBHGral.members()) member.action->setVisible(true);
  bars.goBHGral.set_visible("CmdbhAceptar", false);
  bars.goBHGral.set_visible(true);
  bars.goBHNavegar.set_visible(true);
}

namespace {

/// A hot key of the data form. Those with a `grid_refusal` do nothing while the grid has the focus.
struct HotKey {
  int code;
  // Compared for equality with the single modifier that counts, so an entry combining two would
  // never match.
  Qt::KeyboardModifiers modifiers;
  std::function<void(FrmBasicoDatos&)> action;  ///< None for a key that only does nothing.
  std::string_view grid_refusal{};
};

}  // namespace

// True means that the key was used up here, which includes refused keys and those that do nothing.
bool FrmBasicoDatos::key_press(const QKeyEvent& key) {
  using F = FrmBasicoDatos;
  static constexpr Qt::KeyboardModifiers kPlain{};
  // Built once and shared by all forms, which is why each action receives its form. Results such
  // as that of SalirFrm() are dropped.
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
    // In edit mode only Escape acts, and even then the key is reported as not used.
    if (key.key() == Qt::Key_Escape) SalirFrm();
    return false;
  }
  // Of the modifiers only one counts, Alt before Ctrl; with Shift alone no hot key is pressed.
  const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
  // Ctrl+Alt+P therefore counts as Alt+P and prints. Shift+F2 stays a Shift key, which the table
  // does not have, so it does not save.
  const Qt::KeyboardModifiers modifiers = held & Qt::AltModifier       ? Qt::AltModifier
                                          : held & Qt::ControlModifier ? Qt::ControlModifier
                                          : held & Qt::ShiftModifier   ? Qt::ShiftModifier
                                                                       : kPlain;
  const auto hot = std::ranges::find_if(
      kKeys, [&](const HotKey& k) { return k.code == key.key() && k.modifiers == modifiers; });
  if (hot == std::end(kKeys)) return false;
  // Saving, deleting and clearing are held back while the focus is in the grid; the user gets the
  // entry's text instead.
  if (!hot->grid_refusal.empty() && grid_has_focus()) {
    message_box(app, hot->grid_refusal, s.sys_apli, Icon::information);
  } else if (hot->action) {
    hot->action(*this);
  }
  return true;
}

}  // namespace compras::forms
