/*
 * Runs dialogs that hand back a value. run() shows the form, which hides itself once the user
 * decides, then unloads it and reduces uRetVal to yes or no. FrmDa adds the prompt and two
 * buttons, whose handlers set that value, and lays them out again whenever its bounds are set.
 */
#include "formsdv/base/formodal.h"

#include <QKeyEvent>

namespace compras::forms {
namespace {

constexpr Rect kButton{.width = 100, .height = 30};
constexpr int kButtonGap = 8;

// The buttons come after whatever a dialog adds.
constexpr int kButtonsTabIndex = 1000;

}  // namespace

Formodal::Formodal(App& app, std::string name, int width, int height)
    : Form(app, std::move(name), width, height, {.modal = true, .closable = false}) {
  set_caption("Modal");
}

bool Formodal::run() {
  show();
  // A dialog runs once: after this show() does nothing, so another run() would only repeat the
  // result. uRetVal is read after unload().
  destroy();
  return !is_empty(uRetVal);
}

bool Formodal::key_press(const QKeyEvent& key) {
  // With an enabled cancel button the key is left to FormInput, which presses it. With none, or a
  // disabled one, Escape must hide the form here.
  if (key.key() != Qt::Key_Escape || (cancel_button() && cancel_button()->enabled())) return false;
  hide();
  return true;
}

FrmDa::FrmDa(App& app, std::string name, int width, int height)
    : Formodal(app, std::move(name), width, height),
      Etqdialog1(add<Label>("Etqdialog1", {})),
      aceptar(add<Button>("aceptar", kButton, "\\<Aceptar", "okpq.bmp")),
      cancelar(add<Button>("cancelar", kButton, "\\<Cancelar", "delete.bmp")) {
  set_caption("frmDa");
  Font bold = Etqdialog1.font();
  bold.bold = true;
  Etqdialog1.set_font(bold);

  // The calls are virtual and made at click time, so a derived dialog's accept() and cancel() are
  // the ones that run.
  aceptar.on_click = [this] { accept(); };
  cancelar.on_click = [this] { cancel(); };
  aceptar.tab_index = kButtonsTabIndex;
  cancelar.tab_index = kButtonsTabIndex + 1;
  set_default_button(aceptar);
  set_cancel_button(cancelar);
  arrange();
}

void FrmDa::accept() {
  uRetVal = true;
  hide();
}

void FrmDa::cancel() {
  uRetVal = false;
  hide();
}

void FrmDa::set_texts(std::string caption, std::string prompt) {
  set_caption(std::move(caption));
  Etqdialog1.set_caption(std::move(prompt));
}

void FrmDa::hide_cancelar() {
  cancelar.set_visible(false);
  arrange();
}

Rect FrmDa::body() const {
  // At 375 × 250 this gives 345 × 153 at (15, 42).
  return {kMargin, kTop, bounds().width - 2 * kMargin, bounds().height - kTop - kBottom};
}

void FrmDa::set_bounds(Rect bounds) {
  Formodal::set_bounds(bounds);
  arrange();
}

void FrmDa::arrange() {
  const Rect form = bounds();
  Etqdialog1.set_bounds({kMargin, 8, form.width - 2 * kMargin, 22});
  int right = form.width - kMargin;
  // Works leftwards from the right margin. At 375 × 250, cancelar goes to (260, 208) and aceptar
  // to (152, 208). A hidden cancelar takes no room, so aceptar moves to 260.
  for (Button* button : {&cancelar, &aceptar}) {
    Rect place = button->bounds();
    place.left = right - place.width;
    place.top = form.height - 12 - place.height;
    button->set_bounds(place);
    if (button->visible()) right = place.left - kButtonGap;
  }
}

}  // namespace compras::forms
