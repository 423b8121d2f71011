#pragma once

// The windows that programs show while they work. Whoever opens one hides it when the work ends.

#include <optional>

#include "formsdv/base/plain_forms.h"
#include "formsdv/controls/image.h"
#include "formsdv/controls/label.h"
#include "formsdv/controls/progress_bar.h"

namespace compras::forms {

/// A message beside a clock and an animation.
class FrmEspera : public FrmTopBase {
 public:
  struct Arguments {
    std::string tcMensaje = "Procesando, un momento ...";
    std::optional<std::string> tcCaption;
    /// Under the common folder. One that cannot be played gives way to the animation that comes
    /// with the application.
    std::filesystem::path tcVideo = "monitor.gif";
    int tnWindowType = 1;  ///< Only 0 makes it modeless.
  };

  FrmEspera(App& app, const Arguments& arguments);

  Image& Image1;
  Label& Etqdialog1;
  Image& Video1;
};

/// The splash picture, which ends by itself.
class FrmPresenta : public Form {
 public:
  explicit FrmPresenta(App& app);

  Image& Image1;
};

/// A progress bar that its caller drives.
class FrmPrgrCont : public Form {
 public:
  explicit FrmPrgrCont(App& app, std::string name = "frmprgrcont");

  ProgressBar& oProgress;
};

/// The same under the hourglass pointer.
class FrmProgrBar : public FrmPrgrCont {
 public:
  explicit FrmProgrBar(App& app);
};

/// A progress bar above all other windows.
class Termometr : public Form {
 public:
  explicit Termometr(App& app, std::string name = "termometr");

  ProgressBar& oleProgCtrl;
};

/// The same with a title.
class TermoCt : public Termometr {
 public:
  explicit TermoCt(App& app, std::string tcTitulo = "Procesando...", int tnMaximo = 100,
                   int tnMinimo = 0);

  Label& Titulo;

  void pontitulo(std::string tcTitulo) { Titulo.set_caption(std::move(tcTitulo)); }

  int nMaximo() const { return maximo_; }
  int nMinimo() const { return minimo_; }
  int nValor() const { return valor_; }
  void set_nMaximo(int maximo) { oleProgCtrl.set_maximum(maximo_ = maximo); }
  void set_nMinimo(int minimo) { oleProgCtrl.set_minimum(minimo_ = minimo); }
  void set_nValor(int valor) { oleProgCtrl.set_value(valor_ = valor); }

 private:
  int maximo_ = 100;
  int minimo_ = 0;
  int valor_ = 0;
};

}  // namespace compras::forms
