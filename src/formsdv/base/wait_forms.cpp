/*
 * Builds the windows that users watch rather than work in: a waiting notice, a splash picture and
 * progress bars. None can be closed by the user, so the code that opens one must end it, except
 * for the splash, which ends itself on a timer.
 */
#include "formsdv/base/wait_forms.h"

#include <QTimer>
#include <QWidget>

namespace compras::forms {
namespace {

constexpr std::chrono::milliseconds kSplashTime{3000};
constexpr WindowStyle kFixed{.closable = false, .movable = false};
constexpr WindowStyle kFixedOnTop{.closable = false, .on_top = true, .movable = false};
constexpr const char* kOwnAnimation = ":/animaciones/monitor.gif";

}  // namespace

FrmEspera::FrmEspera(App& app, const Arguments& arguments)
    : FrmTopBase(app, "frmespera", 440, 88),
      Image1(add<Image>("Image1", {20, 20, 48, 48})),
      Etqdialog1(add<Label>("Etqdialog1", {85, 10, 270, 68}, arguments.tcMensaje)),
      Video1(add<Image>("Video1", {365, 14, 60, 60})) {
  // Without a caption of its own the window keeps the one that FrmTopBase set.
  if (arguments.tcCaption) set_caption(*arguments.tcCaption);
  // Any value but 0 makes the window modal, and then show() does not return until it has been
  // hidden.
  set_modal(arguments.tnWindowType != 0);
  Image1.set_picture("reloj.bmp");
  // The common folder's animation is tried first, and the built-in one plays if that fails.
  if (!Video1.play(app.cSys_DirComun / arguments.tcVideo)) Video1.play(kOwnAnimation);
}

FrmPresenta::FrmPresenta(App& app)
    : Form(app, "frmpresenta", 256, 256, kFixedOnTop),
      Image1(add<Image>("Image1", {0, 0, 256, 256})) {
  Image1.set_natural_picture("present.bmp");
  // The form takes the size that the picture settled on; 256 × 256 is only a start.
  set_size(Image1.bounds().width, Image1.bounds().height);
  // The time runs from construction, not from show(). Tying the timer to the window cancels it if
  // the form is deleted sooner.
  QTimer::singleShot(kSplashTime, &widget(), [this] { guard([this] { destroy(); }); });
}

FrmPrgrCont::FrmPrgrCont(App& app, std::string name)
    : Form(app, std::move(name), 380, 64, kFixed),
      oProgress(add<ProgressBar>("oProgress", {20, 20, 340})) {}

FrmProgrBar::FrmProgrBar(App& app) : FrmPrgrCont(app, "frmprogrbar") {
  widget().setCursor(Qt::WaitCursor);
}

// The bar starts at 40, which leaves room above it for the title that TermoCt adds at 10.
Termometr::Termometr(App& app, std::string name)
    : Form(app, std::move(name), 380, 84, kFixedOnTop),
      oleProgCtrl(add<ProgressBar>("oleProgCtrl", {20, 40, 340})) {}

TermoCt::TermoCt(App& app, std::string tcTitulo, int tnMaximo, int tnMinimo)
    : Termometr(app, "termoct"), Titulo(add<Label>("Titulo", {20, 10, 340}, std::move(tcTitulo))) {
  set_nMaximo(tnMaximo);
  set_nMinimo(tnMinimo);
}

}  // namespace compras::forms
