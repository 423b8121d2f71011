/*
 * Sets up the simple windows that other forms build on, which differ in their style and in how
 * they treat Escape.
 */
#include "formsdv/base/plain_forms.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/qt/shell.h"
#include "platform/values/scope_guard.h"

namespace compras::forms {
namespace {

// Ends the form whatever modifiers are held. As key_press() is asked first, a cancel button on
// these forms never gets Escape from the keyboard. destroy() hides and unloads but does not
// delete, so the owner can still read the form.
bool destroy_on_escape(Form& form, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Escape) return false;
  form.destroy();
  return true;
}

}  // namespace

FrmBase::FrmBase(App& app, std::string name, int width, int height)
    : Form(app, std::move(name), width, height) {
  set_caption("Form2");
}

FrmTopBase::FrmTopBase(App& app, std::string name, int width, int height)
    : Form(app, std::move(name), width, height, {.closable = false, .on_top = true}) {
  set_caption("Un Momento Por Favor ...");
}

FrmInfo::FrmInfo(App& app, std::string_view tcComo)
    : Form(app, "frminfo", 375, 250, {.modal = true}) {
  // The argument is a suffix: "X" gives "frmInfoX".
  set_caption("frmInfo" + std::string(tcComo));
  widget().setWindowIcon(s.desktop->shell().icon("app.ico"));
}

bool FrmInfo::key_press(const QKeyEvent& key) { return destroy_on_escape(*this, key); }

FrmBasico::FrmBasico(App& app, std::string name, int width, int height, WindowStyle style)
    : Form(app, std::move(name), width, height, style) {
  set_caption("frmBasico");
}

void FrmBasico::refresca() {
  widget().setUpdatesEnabled(false);
  // Painting comes back even if refresh() throws; otherwise the window would stay frozen.
  const ScopeGuard thaw([this] { widget().setUpdatesEnabled(true); });
  refresh();
}

bool FrmBasico::key_press(const QKeyEvent& key) { return destroy_on_escape(*this, key); }

}  // namespace compras::forms
