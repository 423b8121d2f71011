#pragma once

// Data forms that work as dialogs: filled in, then accepted or cancelled; and the wizard.

#include "formsdv/controls/button.h"
#include "formsdv/controls/label.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/data/frmbasicodatos.h"

namespace compras::forms {

/// F2 accepts when `ok_aceptar` passes, Escape cancels, F4 lists; it saves nothing itself. Its
/// result is in `uRetVal`, and it stays hidden for its caller.
class FrmDatos2 : public FrmBasicoDatos {
 public:
  FrmDatos2(App& app, std::string name, int width, int height);

 protected:
  bool key_press(const QKeyEvent& key) override;
  void QuitarPonerBotonesBH() override;
  bool stays_hidden() const override { return true; }
};

/// A wizard: the pages of `Pgfasistente1` are its steps; `RellenarTablas` says how they follow.
class FrmAsistente : public FrmDatos2 {
 public:
  FrmAsistente(App& app, std::string name, int width, int height, int steps);

  PageFrame& Pgfasistente1;
  Button& cmdAnterior;
  Button& cmdSiguiente;
  Button& cmdCancelar;
  Label& LblIncidencia;

  /// By step, from 1; element 0 is unused.
  std::vector<std::string> aPasoCaption;
  std::vector<int> aPasoSiguiente;
  std::vector<int> aPasoAnterior;
  std::vector<bool> aPasoUltimo;
  std::vector<std::string> aPasoConforme;
  std::vector<bool> aPasOK;

  /// Runs the base's start-up, then `RellenarTablas`.
  bool Init(bool tlDeBoton = false, std::optional<int> tnModal = {});

  int nPasoActual() const { return Pgfasistente1.active_page(); }
  void set_nPasoActual(int step);

  void siguiente();
  void anterior();
  void ok_asistente();

  void refresh() override;

 protected:
  virtual void RellenarTablas() {}
  void QuitarPonerBotonesBH() override;

 private:
  void next_clicked();
};

}  // namespace compras::forms
