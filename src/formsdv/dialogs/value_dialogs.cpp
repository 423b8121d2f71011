/*
 * Builds dialogs from numbered rows, each with a label at the left and a box, tick box or spinner
 * at the right. The helpers place a row by its number and `height_for` sizes the form by the same
 * pitch, so the count given to it must match the rows added. Most of these dialogs just hold
 * values for the caller to read. `FrmDaPosicion` instead changes a live control while it is open,
 * and keeps the old bounds to restore them.
 */
#include "formsdv/dialogs/value_dialogs.h"

#include <algorithm>

namespace compras::forms {
namespace {

constexpr int kRowPitch = 30;
constexpr int kFieldWidth = 140;

// Six rows take 180 between the heading and the buttons.
constexpr int height_for(int rows) { return FrmDa::kTop + rows * kRowPitch + FrmDa::kBottom; }

// A label at the left of a row, and a `T` at its right.
template <typename T, typename... Arguments>
T& add_row(FrmDa& dialog, int row, std::string label, std::string name, Arguments... arguments) {
  // Rows count from 0 and label names from 1: row 2 starts 60 below `kTop` and its label is
  // "Label3".
  const int top = FrmDa::kTop + row * kRowPitch;
  // Fields line up at the right margin, and the label gets the width that remains. The form's
  // width must therefore be set before rows are added.
  const int left = dialog.bounds().width - FrmDa::kMargin - kFieldWidth;
  dialog.add<Label>("Label" + std::to_string(row + 1), {FrmDa::kMargin, top, left - FrmDa::kMargin},
                    std::move(label));
  // The extra arguments go to the constructor of `T`; for a spinner they are its lowest and
  // highest values.
  return dialog.add<T>(std::move(name), {left, top, kFieldWidth}, arguments...);
}

TextBox& add_box(FrmDa& dialog, int row, std::string label, std::string name, std::string mask,
                 Value initial) {
  auto& box = add_row<TextBox>(dialog, row, std::move(label), std::move(name));
  box.set_inputmask(std::move(mask));
  box.set_value(std::move(initial));
  return box;
}

CheckBox& add_ticked(FrmDa& dialog, int row, std::string label, std::string name) {
  auto& box = add_row<CheckBox>(dialog, row, std::move(label), std::move(name));
  box.set_value(true);
  return box;
}

constexpr int kFarthest = 768;
constexpr int kSmallestSize = 21;

// The farthest a spinner goes: a control that already lies beyond it is shown where it is.
int farthest(const Control& control, int Rect::*measure) {
  // A control at left 200 gets a limit of 768, and one at left 900 a limit of 900.
  return std::max(kFarthest, control.bounds().*measure);
}
constexpr const char* kDimensionMask = "9,999,999.9999";

}  // namespace

FrmDaCopiaMenu::FrmDaCopiaMenu(App& app)
    : FrmDa(app, "frmdacopiamenu", 350, height_for(6)),
      txtNoMenu(add_box(*this, 0, "Nº Menu (0 => Nuevo):", "txtNoMenu", "9999999", Int{0})),
      txtNoComensales(add_box(*this, 1, "Nº Comensales:", "txtNoComensales", "9999999", Int{0})),
      chkDesayunos(add_ticked(*this, 2, "Desayunos:", "chkDesayunos")),
      chkComidas(add_ticked(*this, 3, "Comidas:", "chkComidas")),
      chkMeriendas(add_ticked(*this, 4, "Meriendas:", "chkMeriendas")),
      chkCenas(add_ticked(*this, 5, "Cenas:", "chkCenas")) {
  set_texts("Copiar menus", "Opciones de Copia de Menú");
  // The answer for a dialog that closes without passing through `accept`.
  uRetVal = Int{0};
}

void FrmDaCopiaMenu::accept() {
  FrmDa::accept();
  // Set after the base has run, so that the number stands whatever the base leaves in `uRetVal`;
  // `cancel` keeps the same order.
  uRetVal = Int{1};
}

void FrmDaCopiaMenu::cancel() {
  FrmDa::cancel();
  uRetVal = Int{0};
}

// The application comes from the control's form, so the control must already be on one. It is held
// by reference and must outlive the dialog.
FrmDaPosicion::FrmDaPosicion(Control& control)
    : FrmDa(control.form().app, "frmdaposicion", 280, height_for(4)),
      oControl(control),
      SpnbaseTop(
          add_row<Spinner>(*this, 0, "Arriba", "SpnbaseTop", 0, farthest(control, &Rect::top))),
      SpnbaseLeft(add_row<Spinner>(*this, 1, "Izquierda", "SpnbaseLeft", 0,
                                   farthest(control, &Rect::left))),
      // A size below the smallest would be refused by the control, and is by the spinner.
      SpnbaseHeight(add_row<Spinner>(*this, 2, "Alto", "SpnbaseHeight", kSmallestSize,
                                     farthest(control, &Rect::height))),
      SpnbaseWidth(add_row<Spinner>(*this, 3, "Ancho", "SpnbaseWidth", kSmallestSize,
                                    farthest(control, &Rect::width))),
      on_entry_(control.bounds()) {
  set_texts("Posición y Tamaño", "Valores de Posición y Tamaño");
  // Ties a spinner to one measure of the rectangle, named by a pointer to member. The value is set
  // before `on_change` is, so filling in the spinners does not yet move the control.
  const auto drive = [this](Spinner& spinner, int Rect::*measure) {
    spinner.set_value(Int{on_entry_.*measure});
    spinner.on_change = [this, &spinner, measure] {
      // The bounds are read afresh at each change, so that what the other spinners have changed is
      // kept: after the top goes from 50 to 60, a new width leaves the top at 60.
      Rect bounds = oControl.bounds();
      bounds.*measure = static_cast<int>(as<Int>(spinner.value()));
      oControl.set_bounds(bounds);
    };
  };
  drive(SpnbaseTop, &Rect::top);
  drive(SpnbaseLeft, &Rect::left);
  drive(SpnbaseHeight, &Rect::height);
  drive(SpnbaseWidth, &Rect::width);
}

void FrmDaPosicion::cancel() {
  // Puts back all four measures at once, however many spinners were used.
  oControl.set_bounds(on_entry_);
  FrmDa::cancel();
}

// Minutes start at 5 whatever the hours, so the interval runs from 0:05 to 23:59.
FrmDaHora::FrmDaHora(App& app)
    : FrmDa(app, "frmdahora", 320, height_for(3)),
      SpnHoras(add_row<Spinner>(*this, 0, "Horas", "SpnHoras", 0, 23)),
      SpnMinutos(add_row<Spinner>(*this, 1, "Minutos", "SpnMinutos", 5, 59)),
      SpnVeces(add_row<Spinner>(*this, 2, "Nº de Veces", "SpnVeces", 1, 1000)) {
  set_texts("T. Virtual - Proceso Automático", "Intervalo de Tiempo");
}

// The range opens as wide as it can be useful, from the first day of 1985 to the day on which the
// dialog is built.
FrmDaFechas::FrmDaFechas(App& app)
    : FrmDa(app, "frmdafechas", 280, height_for(2)),
      txtFechaD(add_box(*this, 0, "Desde:", "txtFechaD", "", Date(1985, 1, 1))),
      txtFechaH(add_box(*this, 1, "Hasta:", "txtFechaH", "", Date::today())) {
  set_texts("Selector Fechas", "Teclee las Fechas");
}

// The three boxes share one mask, with room for seven whole digits and four decimals.
FrmDa3D::FrmDa3D(App& app)
    : FrmDa(app, "frmda3d", 280, height_for(3)),
      Txtboxbase1(add_box(*this, 0, "Largo:", "Txtboxbase1", kDimensionMask, Decimal())),
      Txtboxbase2(add_box(*this, 1, "Ancho:", "Txtboxbase2", kDimensionMask, Decimal())),
      Txtboxbase3(add_box(*this, 2, "Alto:", "Txtboxbase3", kDimensionMask, Decimal())) {
  set_texts("Cantidad", "Teclee las Dimesiones");
  hide_cancelar();
}

}  // namespace compras::forms
