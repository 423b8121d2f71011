/*
 * Checks the small windows that accompany other work, namely the wait window, the information
 * window, the thermometer and the splash, and the dialog that asks for a station's password. Most
 * tests build a window and read its captions or the Qt widget beneath, without running it. The
 * splash needs a turning event loop to end, and the password dialog is played with scripted keys.
 */
#include "formsdv/base/wait_forms.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <fstream>

#include "formsdv/passwrd.h"
#include "schema/administration.h"
#include "support/books.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace forms;
using testing::ElementsAre;
using testing::IsEmpty;

// Members are built in the order written and destroyed in reverse, so the stage outlives the books
// that point to its desktop, and the books outlive the App that uses their session.
struct PlainForms : testing::Test {
  // The body runs after all members exist, so the App is constructed before the session has its
  // desktop.
  PlainForms() { books.s.desktop = &stage.desktop; }

  Stage stage;
  Books books{Data::first_start};
  App app{books.s};
};

TEST_F(PlainForms, TheWaitWindowSaysItIsWorkingAndOnlyZeroMakesItModeless) {
  const FrmEspera plain(app, {});
  EXPECT_EQ(plain.caption(), "Un Momento Por Favor ...");
  EXPECT_EQ(plain.Etqdialog1.caption(), "Procesando, un momento ...");
  EXPECT_TRUE(plain.modal());
  // 2 stands for any type other than 0 here; leaving the argument out, as above, gives a modal
  // window too.
  EXPECT_TRUE(FrmEspera(app, {.tnWindowType = 2}).modal());
  EXPECT_FALSE(FrmEspera(app, {.tnWindowType = 0}).modal());
  EXPECT_EQ(FrmEspera(app, {.tcCaption = "Copiando"}).caption(), "Copiando");
}

// The animation of the common folder when it can be played, else the application's own.
TEST_F(PlainForms, TheWaitWindowAlwaysPlaysAnAnimation) {
  const std::filesystem::path own = app.cSys_DirComun / "propia.gif";
  // The animation of the resources is copied under another name, so the file is certainly playable
  // and its path tells which of the two was chosen.
  ASSERT_TRUE(QFile::copy(":/animaciones/monitor.gif", QString::fromStdString(own.string())));
  // A file that exists but holds no animation: its presence is not enough, and the window must
  // fall back to the resource.
  std::ofstream(app.cSys_DirComun / "monitor.avi") << "RIFF....AVI LIST";
  const std::pair<FrmEspera::Arguments, std::filesystem::path> cases[] = {
      {{}, ":/animaciones/monitor.gif"},
      {{.tcVideo = "monitor.avi"}, ":/animaciones/monitor.gif"},
      {{.tcVideo = "propia.gif"}, own},
  };
  for (const auto& [arguments, played] : cases) {
    const FrmEspera window(app, arguments);
    // A label without a movie returns null, so this is asserted before the movie is used. More
    // than one frame tells an animation from a still picture.
    const QMovie* movie = dynamic_cast<const QLabel&>(window.Video1.widget()).movie();
    ASSERT_TRUE(movie) << arguments.tcVideo;
    EXPECT_EQ(movie->fileName().toStdString(), played.string());
    EXPECT_EQ(movie->state(), QMovie::Running) << arguments.tcVideo;
    EXPECT_GT(movie->frameCount(), 1) << arguments.tcVideo;
  }
}

TEST_F(PlainForms, TheInformationWindowAppendsItsTextToItsCaption) {
  EXPECT_EQ(FrmInfo(app, " de compras").caption(), "frmInfo de compras");
  EXPECT_EQ(FrmInfo(app, "").caption(), "frmInfo");
}

TEST_F(PlainForms, TheThermometerMovesItsBarAsItsValueIsSet) {
  TermoCt one(app, "Copiando");
  EXPECT_EQ(one.nMaximo(), 100);
  EXPECT_EQ(one.nMinimo(), 0);
  EXPECT_EQ(one.Titulo.caption(), "Copiando");
  one.pontitulo("Sumando");
  EXPECT_EQ(one.Titulo.caption(), "Sumando");

  // The maximum comes before the minimum in the arguments. The value is absolute within that
  // range, so 150 is the middle of 100 to 200 and not a percentage.
  TermoCt bar(app, "Procesando...", 200, 100);
  bar.set_nValor(150);
  const auto& widget = dynamic_cast<const QProgressBar&>(bar.oleProgCtrl.widget());
  EXPECT_EQ(widget.minimum(), 100);
  EXPECT_EQ(widget.maximum(), 200);
  EXPECT_EQ(widget.value(), 150);
}

TEST_F(PlainForms, TheSplashEndsByItselfAfterThreeSeconds) {
  QElapsedTimer clock;
  clock.start();
  FrmPresenta splash(app);
  splash.show();
  // The splash closes by a timer, which fires only while events are processed, so the loop turns
  // in slices of 100 ms. The limit of 20 seconds makes a splash that never ends fail the test
  // instead of hanging it.
  while (!splash.destroyed() && clock.elapsed() < 20000) {
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
  }
  EXPECT_TRUE(splash.destroyed());
  // The bound lies 100 ms under the three seconds because Qt's ordinary timers may fire slightly
  // early.
  EXPECT_GE(clock.elapsed(), 2900);
}

// Adds two stations: CAJA1 has a password and CAJA2 has none.
struct StationPassword : PlainForms {
  StationPassword() {
    books.add(schema::estacion,
              {schema::estacion.codigo = "CAJA1", schema::estacion.cpsswcont = "clave"});
    books.add(schema::estacion, {schema::estacion.codigo = "CAJA2"});
  }

  /// Answers whether the keys typed into the dialog open the station.
  bool opens(const std::string& station, const std::string& keys, const Messages& said = {}) {
    bool answer = false;
    // The messages are compared on every call, so a case without a third argument also asserts
    // that nothing was said.
    EXPECT_EQ(stage.play(keys, [&] { answer = passwrd(app, station); }), said) << keys;
    return answer;
  }
};

// Blanks around the password are ignored, but a longer text that begins with it is refused. {ESC}
// refuses silently even after the right text. CAJA2 opens on an empty answer and on nothing else,
// and a station that does not exist is refused without a key or a message.
TEST_F(StationPassword, OnlyTheWholePasswordOpensTheStation) {
  EXPECT_TRUE(opens("CAJA1", "clave{ENTER}"));
  EXPECT_TRUE(opens("CAJA1", " clave {ENTER}"));
  EXPECT_FALSE(opens("CAJA1", "claves{ENTER}", {"Contraseña incorrecta."}));
  EXPECT_FALSE(opens("CAJA1", "{ENTER}", {"Contraseña incorrecta."}));
  EXPECT_FALSE(opens("CAJA1", "clave{ESC}"));
  EXPECT_TRUE(opens("CAJA2", "{ENTER}"));
  EXPECT_FALSE(opens("CAJA2", "x{ENTER}", {"Contraseña incorrecta."}));
  EXPECT_FALSE(opens("OTRA", ""));
}

}  // namespace
}  // namespace compras::test
