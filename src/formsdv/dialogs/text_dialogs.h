#pragma once

#include <filesystem>

#include "formsdv/base/formodal.h"
#include "formsdv/controls/text_box.h"

namespace compras::forms {

/// Asks what the user was doing when an error happened.
class FrmDaError : public FrmDa {
 public:
  explicit FrmDaError(App& app);

  Label& Label1;
  EditBox& InfoUsuario;
};

/// Asks for one line of text, and widens to show a value that code gives it.
class FrmDaLiteral : public FrmDa {
 public:
  explicit FrmDaLiteral(App& app, std::string caption = "frmDaLiteral", std::string prompt = {});

  TextBox& Txtboxbase1;

  std::string text() const { return as<std::string>(Txtboxbase1.value()); }
};

/// Edits a memo field in place: neither button takes the edit back.
class FrmDaMemo : public FrmDa {
 public:
  /// `campo` is a control source of the `owner` form: "proveedo.memo".
  FrmDaMemo(Form& owner, std::string campo);

  EditBox& edtMemo;

  std::optional<Binding> resolve(std::string_view ctrlsource) override;

 private:
  void cancel() override;

  Form& owner_;
};

/// Edits a source file, which Aceptar writes.
class FrmDaCodigo : public FrmDa {
 public:
  FrmDaCodigo(App& app, std::filesystem::path fichero);

  EditBox& edtCodigoUsu;
  std::filesystem::path cFicheroPRG;

  /// Asked before the text is written. False keeps the dialog open.
  std::function<bool(const std::string& text)> check;

 private:
  void accept() override;
};

}  // namespace compras::forms
