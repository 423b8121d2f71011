/*
 * Dialogs that take text: an account of an error, a single line, a memo field of another form, and
 * a source file. They differ in where the text goes. The first two leave it in their box for the
 * caller to read, the memo writes it to its field even on Cancelar, and the code editor writes its
 * file on Aceptar.
 */
#include "formsdv/dialogs/text_dialogs.h"

#include <QFontDatabase>
#include <QScreen>
#include <QWidget>

#include "formsdv/base/message_box.h"
#include "platform/os/atomic_file.h"
#include "platform/values/text.h"

namespace compras::forms {

FrmDaError::FrmDaError(App& app)
    : FrmDa(app, "frmdaerror", 480, 300),
      Label1(add<Label>("Label1", {kMargin, kTop, 450, 56},
                        "Se ha producido un error inesperado en la aplicación. Describa brevemente "
                        "lo que estaba haciendo justo antes de aparecer esta pantalla.",
                        Label::Lines::wrapped)),
      InfoUsuario(add<EditBox>("InfoUsuario", {kMargin, 100, 450, 145})) {
  set_texts("Auditoria de Errores", "Se ha producido un ERROR en la aplicación");
  cancelar.set_enabled(false);
  hide_cancelar();
}

FrmDaLiteral::FrmDaLiteral(App& app, std::string caption, std::string prompt)
    : FrmDa(app, "frmdaliteral", 330, 125),
      Txtboxbase1(add<TextBox>("Txtboxbase1", {kMargin, kTop, 300})) {
  set_texts(std::move(caption), std::move(prompt));
  Txtboxbase1.set_maxlength(255);
  Txtboxbase1.on_shown = [this] {
    // Only a value that code gives widens it: what the user types is stored as they leave the box.
    if (Txtboxbase1.changed()) return;
    const int room = widget().screen()->availableGeometry().width() - 4 * kMargin;
    // Allows 6.6 pixels a character, multiplying first so that whole-number division keeps the
    // tenths. A width of 45 needs 297 and fits the box of 300; 46 needs 303 and widens it, up to
    // the room on the screen.
    const int needed = std::min(text_width(text()) * 66 / 10, room);
    if (needed <= Txtboxbase1.bounds().width) return;
    Txtboxbase1.set_bounds({kMargin, kTop, needed});
    set_size(needed + 2 * kMargin, bounds().height);
  };
}

FrmDaMemo::FrmDaMemo(Form& owner, std::string campo)
    : FrmDa(owner.app, "frmdamemo", 560, 360),
      edtMemo(add<EditBox>("edtMemo", body(), std::move(campo))),
      owner_(owner) {
  set_texts("Ventana de Comandos", "Teclee el texto que desee guardar");
}

// The control source names data of the owner form, so the owner looks it up and must outlive this
// dialog.
std::optional<Binding> FrmDaMemo::resolve(std::string_view ctrlsource) {
  return owner_.resolve(ctrlsource);
}

void FrmDaMemo::cancel() {
  // Written before the base cancels, so that the last edit is kept as well.
  edtMemo.write_buffer();
  FrmDa::cancel();
}

FrmDaCodigo::FrmDaCodigo(App& app, std::filesystem::path fichero)
    : FrmDa(app, "frmdacodigo", 680, 440),
      edtCodigoUsu(add<EditBox>("edtCodigoUsu", body())),
      cFicheroPRG(std::move(fichero)) {
  set_texts("Ventana de Comandos", "Teclee el código fuente que se va a ejecutar");
  edtCodigoUsu.widget().setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // A file that does not exist yet opens as an empty text.
  if (std::filesystem::exists(cFicheroPRG)) edtCodigoUsu.set_value(read_file(cFicheroPRG));
}

void FrmDaCodigo::accept() {
  const auto text = as<std::string>(edtCodigoUsu.value());
  // Without a `check` any text is accepted. A refusal here, or a failed write below, returns
  // before the base accepts, so the user can correct the text and try again.
  if (check && !check(text)) return;
  try {
    replace_file(cFicheroPRG, text);
  } catch (const FileError& error) {
    return message_box(app, error.what(), caption(), Icon::stop);
  }
  FrmDa::accept();
}

}  // namespace compras::forms
