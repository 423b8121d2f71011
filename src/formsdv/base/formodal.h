#pragma once

#include "formsdv/base/form.h"
#include "formsdv/controls/label.h"

namespace compras::forms {

/// The base of dialogs and finders, which the user leaves only through their own buttons and keys.
/// Escape presses the cancel button; without one, it hides the form and leaves `uRetVal` as it is.
class Formodal : public Form {
 public:
  explicit Formodal(App& app, std::string name = "formodal", int width = 375, int height = 250);

  /// The result, of the type that each dialog chooses.
  Value uRetVal = false;

  /// Shows it, waits for the user and unloads it. Answers whether the result is not empty, that is,
  /// whether they accepted. Its controls can still be read.
  bool run();

 protected:
  bool key_press(const QKeyEvent& key) override;
};

/// A dialog with a prompt at the top, and Aceptar and Cancelar at the bottom right.
class FrmDa : public Formodal {
 public:
  /// What the prompt and the buttons leave free: from `kTop` to `kBottom` above the lower edge.
  static constexpr int kMargin = 15;
  static constexpr int kTop = 42;
  static constexpr int kBottom = 55;

  explicit FrmDa(App& app, std::string name = "frmda", int width = 375, int height = 250);

  Label& Etqdialog1;
  Button& aceptar;
  Button& cancelar;

  /// The prompt and the buttons follow the form's size.
  void set_bounds(Rect bounds) override;

 protected:
  /// What the two buttons do: set `uRetVal` and hide.
  virtual void accept();
  virtual void cancel();

  void set_texts(std::string caption, std::string prompt);

  /// Leaves Aceptar as the only button to be seen.
  void hide_cancelar();

  /// All the room between the prompt and the buttons.
  Rect body() const;

 private:
  void arrange();
};

}  // namespace compras::forms
