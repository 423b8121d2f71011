#pragma once

// The dialogs that ask for a few numbers or dates.

#include "formsdv/base/formodal.h"
#include "formsdv/controls/check_box.h"
#include "formsdv/controls/spinner.h"
#include "formsdv/controls/text_box.h"

namespace compras::forms {

/// How to copy a menu of meals. `uRetVal` is 1 when accepted, else 0.
class FrmDaCopiaMenu : public FrmDa {
 public:
  explicit FrmDaCopiaMenu(App& app);

  TextBox& txtNoMenu;
  TextBox& txtNoComensales;
  CheckBox& chkDesayunos;
  CheckBox& chkComidas;
  CheckBox& chkMeriendas;
  CheckBox& chkCenas;

 private:
  void accept() override;
  void cancel() override;
};

/// Moves and sizes a control as the user types. Cancelar puts it back.
class FrmDaPosicion : public FrmDa {
 public:
  explicit FrmDaPosicion(Control& control);

  Control& oControl;
  Spinner& SpnbaseTop;
  Spinner& SpnbaseLeft;
  Spinner& SpnbaseHeight;
  Spinner& SpnbaseWidth;

 private:
  void cancel() override;

  Rect on_entry_;
};

/// How often, and how many times, an automatic process runs.
class FrmDaHora : public FrmDa {
 public:
  explicit FrmDaHora(App& app);

  Spinner& SpnHoras;
  Spinner& SpnMinutos;
  Spinner& SpnVeces;
};

/// A range of dates.
class FrmDaFechas : public FrmDa {
 public:
  explicit FrmDaFechas(App& app);

  TextBox& txtFechaD;
  TextBox& txtFechaH;
};

/// A length, a width and a height.
class FrmDa3D : public FrmDa {
 public:
  explicit FrmDa3D(App& app);

  TextBox& Txtboxbase1;
  TextBox& Txtboxbase2;
  TextBox& Txtboxbase3;
};

}  // namespace compras::forms
