/*
 * Plays key scripts against a plain Qt dialog and a toolkit window, checking where the keys land
 * and how a script that goes astray is reported. Each form hangs from the main window of the
 * stage's desktop, so the stage is built first. Stage::play runs a script alongside a body that
 * opens a window modally, and returns the messages shown meanwhile.
 */
#include "platform/ui/key_script.h"

#include <gmock/gmock.h>

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <fstream>

#include "platform/ui/dialogs.h"
#include "platform/ui/qt/shell.h"
#include "platform/ui/window.h"
#include "support/scratch_folder.h"
#include "support/stage.h"

namespace compras::ui {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;

/// A window written on Qt itself, whose buttons use the toolkit.
struct QtForm : QDialog {
  explicit QtForm(Desktop& desktop) : QDialog(&desktop.shell().main_window()) {
    setWindowTitle("Ficha");
    auto* column = new QVBoxLayout(this);
    column->addWidget(&name);
    name.setObjectName("nombre");
    const auto add = [&](const char* caption, Action action) {
      auto* button = new QPushButton(caption);
      column->addWidget(button);
      // The slot outlives the constructor, so it holds its own copy of the action. It goes through
      // guard() because an exception such as QuitApplication must not travel through Qt's event
      // loop.
      connect(button, &QPushButton::clicked, [&desktop, action] { desktop.shell().guard(action); });
    };
    add("&Borrar", [&] {
      if (ask(desktop, "¿Borrar?", true, "cubo.bmp")) desktop.message_box("Uno\rDos", "Atención");
      desktop.wait_window("Tres");
    });
    add("&Terminar", [] { throw QuitApplication{}; });
  }

  // Destroyed before the QDialog base, which then no longer finds it among the children it
  // deletes. The buttons, made with new, are left to that base.
  QLineEdit name;
};

TEST(KeyScript, DrivesWindowsOfQtAndOfTheToolkitOverEachOther) {
  test::Stage stage;
  QtForm form(stage.desktop);
  // The comment line and the line breaks type nothing, so the field first holds "Año". Alt+B asks,
  // s says yes and both messages follow; the second time Esc says no and just "Tres" follows. The
  // last s makes "Años".
  const auto said =
      stage.play("# comment\nAñ\no{ALT+B}s{CLICK Borrar}{ESC}{CLICK nombre}{END}s{ALT+T}", [&] {
        stage.desktop.shell().exec(form);
        ADD_FAILURE() << "The quit did not unwind";
      });
  EXPECT_EQ(form.name.text(), "Años");
  EXPECT_THAT(said, ElementsAre("¿Borrar?", "Uno / Dos", "Tres", "¿Borrar?", "Tres"));
}

TEST(KeyScript, KeysTypedAheadReachAWindowOfQt) {
  test::Stage stage;
  QtForm form(stage.desktop);
  stage.play("", [&] {
    // Keys pressed this way come out last in, first out: a, b, then Esc, which closes the form.
    for (const char* key : {"Esc", "b", "a"}) stage.desktop.press(key);
    stage.desktop.shell().exec(form);
  });
  EXPECT_EQ(form.name.text(), "ab");
}

TEST(KeyScript, SaysWhereItStoodWhenScriptAndProgramPartWays) {
  test::Stage stage;
  std::string text;
  const auto play = [&](std::string_view script) {
    const Action open_form = [&] {
      QtForm form(stage.desktop);
      stage.desktop.shell().exec(form);
    };
    const Form form{.title = "Datos", .body = Field{"texto", text}, .keys = {{"F2", open_form}}};
    return KeyScript(script).play(stage.desktop, [&] { Window(stage.desktop).run(form); }, {});
  };
  EXPECT_THAT(play("{F2}x"), Optional(AllOf(HasSubstr("Ficha"), HasSubstr("nombre"))));
  EXPECT_THAT(play("{CLICK nada}"), Optional(AllOf(HasSubstr("nada"), HasSubstr("Datos"))));
  // Esc has already closed the window, so the x on the second line has nowhere to go.
  EXPECT_THAT(play("{ESC}\nx"), Optional(HasSubstr("línea 2")));
  EXPECT_EQ(play("{F2}{ESC}{ESC}"), std::nullopt);
  EXPECT_THROW(KeyScript("{NOKEY}"), std::invalid_argument);
  EXPECT_THROW(KeyScript("{TAB"), std::invalid_argument);
}

// Another process says when to go on: what follows the wait is typed only once the file is made.
TEST(KeyScript, WaitsForAnotherProcessToMakeAFile) {
  test::Stage stage;
  QtForm form(stage.desktop);
  const test::ScratchFolder folder;
  const std::filesystem::path go = folder / "go";
  // Fires inside the dialog's event loop. Finding just "a" proves that the b is still held back;
  // the temporary stream then creates the empty file that releases it.
  QTimer::singleShot(300, [&] {
    EXPECT_EQ(form.name.text(), "a");
    std::ofstream{go};
  });
  stage.play("a{WAIT " + go.string() + "}b{ALT+T}", [&] { stage.desktop.shell().exec(form); });
  EXPECT_EQ(form.name.text(), "ab");
}

TEST(KeyScript, RefusesPointsBeyondAnyScreen) {
  // The bound is 100000 either way, so -100001 is the first value refused below zero. The
  // twenty-digit number would not even fit in 64 bits.
  for (const char* script : {"{DRAG linea @600000000,0}", "{DRAG linea @0,-100001}",
                             "{RCLICK lista @99999999999999999999,1}"}) {
    EXPECT_THROW(KeyScript{script}, std::invalid_argument) << script;
  }
  for (const char* script : {"{DRAG linea @100000,-100000}", "{RCLICK lista @3,4}"}) {
    EXPECT_NO_THROW(KeyScript{script}) << script;
  }
}

}  // namespace
}  // namespace compras::ui
