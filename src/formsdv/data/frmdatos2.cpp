/*
 * Runs data forms as dialogs and, on top of them, a step-by-step wizard. A dialog leaves its
 * outcome in uRetVal and closes through SalirFrm. The wizard keeps one set of arrays indexed by
 * step: Init sizes them and RellenarTablas fills them, after which the active page alone tells
 * where the user is. Each redraw checks the current step again and sets the buttons from the
 * arrays, and the next button either moves on or, at a final step, ends with true.
 */
#include "formsdv/data/frmdatos2.h"

#include <QKeyEvent>

#include "formsdv/base/message_box.h"
#include "formsdv/data/toolbars.h"
#include "platform/ui/desktop.h"
#include "platform/values/text.h"

namespace compras::forms {

FrmDatos2::FrmDatos2(App& application, std::string name, int width, int height)
    : FrmBasicoDatos(application, std::move(name), width, height) {
  set_caption("frmDatos2");
  lIgnorarPermisos = true;
}

bool FrmDatos2::key_press(const QKeyEvent& key) {
  // The keypad flag is ignored, but another modifier leaves the key unhandled: Ctrl+F2 does not
  // accept.
  if (hot_keys_put_aside() || key.modifiers() & ~Qt::KeypadModifier) return false;
  switch (key.key()) {
    case Qt::Key_F2:
      aceptar();
      return true;
    case Qt::Key_F4:
      BuscaLista(active_control());
      return true;
    case Qt::Key_Escape:
      // Set before leaving, so that the caller finds the cancellation in it.
      uRetVal = false;
      SalirFrm();
      return true;
    default:
      return false;
  }
}

void FrmDatos2::QuitarPonerBotonesBH() {
  Toolbars& bars = toolbars(app);
  TbrGral2::as_dialog(bars.goBHGral);
  bars.goBHGral.set_visible(true);
  bars.goBHNavegar.set_visible(false);
}

FrmAsistente::FrmAsistente(App& application, std::string name, int width, int height, int steps)
    : FrmDatos2(application, std::move(name), width, height),
      Pgfasistente1(add<PageFrame>("Pgfasistente1", {12, 12, width - 24, height - 90},
                                   PageFrame::Tabs::hidden)),
      cmdAnterior(add<Button>("cmdAnterior", {width - 336, height - 44, 100, 30}, "< \\<Anterior")),
      cmdSiguiente(
          add<Button>("cmdSiguiente", {width - 228, height - 44, 100, 30}, "\\<Siguiente >")),
      cmdCancelar(add<Button>("cmdCancelar", {width - 120, height - 44, 100, 30}, "Cancelar")),
      LblIncidencia(add<Label>("LblIncidencia", {12, height - 74, width - 24, 24}, "Incidencias")) {
  // Pages count from 1, as the step arrays do.
  for (int step = 1; step <= steps; ++step) {
    Pgfasistente1.add_page("Page" + std::to_string(step), "Paso " + std::to_string(step));
  }
  cmdCancelar.set_tooltip("Para cancelar la ejecución del asistente (salir sin hacer nada)");
  set_cancel_button(cmdCancelar);
  cmdAnterior.on_click = [this] { anterior(); };
  cmdSiguiente.on_click = [this] { next_clicked(); };
  cmdCancelar.on_click = [this] {
    uRetVal = false;
    SalirFrm();
  };
}

bool FrmAsistente::Init(bool tlDeBoton, std::optional<int> tnModal) {
  if (!FrmDatos2::Init(tlDeBoton, tnModal)) return false;
  // One element more than there are pages: three steps give size 4, used at 1 to 3.
  const auto size = static_cast<std::size_t>(Pgfasistente1.page_count()) + 1;
  aPasoCaption.assign(size, "");
  aPasoSiguiente.assign(size, 0);
  aPasoAnterior.assign(size, 0);
  aPasoUltimo.assign(size, false);
  aPasoConforme.assign(size, "");
  aPasOK.assign(size, false);
  // Comes after the arrays are sized, since assign would wipe what it fills in.
  RellenarTablas();
  return true;
}

void FrmAsistente::set_nPasoActual(int step) {
  Pgfasistente1.set_active_page(step);
  refresca();
}

// at() throws if the step lies outside the array, as it does until Init has run.
void FrmAsistente::siguiente() { set_nPasoActual(aPasoSiguiente.at(nPasoActual())); }

void FrmAsistente::anterior() {
  // 0 stands for no previous step, and the form then stays where it is.
  if (const int back = aPasoAnterior.at(nPasoActual()); back > 0) set_nPasoActual(back);
}

void FrmAsistente::ok_asistente() {
  const auto step = static_cast<std::size_t>(nPasoActual());
  const std::string message = ok_aceptar();
  // The size is tested because the arrays are empty until Init fills them.
  if (step < aPasOK.size()) aPasOK[step] = message.empty();
  cmdSiguiente.set_enabled(message.empty() || lEditMode);
  LblIncidencia.set_caption(std::string(trim(message)));
}

void FrmAsistente::refresh() {
  const auto step = static_cast<std::size_t>(nPasoActual());
  // Until Init has sized the arrays there is no step to describe, so only the controls are
  // redrawn.
  if (step >= aPasoCaption.size()) return Container::refresh();
  set_caption(std::string(trim(cElCaption ? cElCaption() : std::string())) + " " +
              aPasoCaption[step]);
  // Must run before the next button is set at the end, which reads the aPasOK value stored here.
  ok_asistente();
  Container::refresh();

  const bool first = step == 1;
  const std::string back =
      first ? "No hay paso previo al que regresar" : "Regresa al paso anterior del asistente";
  cmdAnterior.set_tooltip(back);
  // Edit mode enables both buttons whatever the step allows.
  cmdAnterior.set_enabled(lEditMode || (!first && aPasoAnterior[step] != 0));

  const bool last = aPasoUltimo[step];
  cmdSiguiente.set_caption(last ? "\\<Terminar" : "\\<Siguiente >");
  cmdSiguiente.set_tooltip(last ? "Pulse este botón para ejecutar el asistente con los valores "
                                  "indicados"
                                : "Pulse este botón para pasar al siguiente paso del asistente");
  cmdSiguiente.set_enabled(lEditMode || aPasOK[step]);
}

void FrmAsistente::next_clicked() {
  // Checked again at the click rather than read from aPasOK, which dates from the last redraw. In
  // edit mode the message is dropped, so the wizard can be walked through without valid data.
  std::string message = ok_aceptar();
  if (lEditMode) {
    f_error(s, "Modo Edición");
    message.clear();
  }
  if (!message.empty()) return message_box(app, message, s.sys_apli, Icon::exclamation);
  if (aPasoUltimo.at(nPasoActual())) {
    uRetVal = true;
    SalirFrm();
  } else {
    siguiente();
  }
}

void FrmAsistente::QuitarPonerBotonesBH() {
  FrmDatos2::QuitarPonerBotonesBH();
  // Has to follow the base's call, which makes this button visible; the wizard ends with its own
  // button instead.
  toolbars(app).goBHGral.set_visible("CmdbhAceptar", false);
}

}  // namespace compras::forms
