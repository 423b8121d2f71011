/*
 * Plays scripted keys and clicks into the dialogs and checks what they show, return and save.
 * stage.play takes a script, in which braces name keys or clicks and Actions run checks between
 * them, and a function that opens the dialog; its answer is the messages shown meanwhile. Files
 * come from a scratch folder.
 */
#include "platform/ui/dialogs.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QImage>
#include <QWidget>

#include <fstream>

#include "platform/ui/live.h"
#include "platform/ui/qt/on_screen.h"
#include "platform/ui/qt/shell.h"
#include "support/scratch_folder.h"
#include "support/stage.h"

namespace compras::ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Dialogs : testing::Test {
  Action shows(std::string item, std::string text) {
    // Captures copies, because the check runs later, when play reaches it in the script.
    return [=, this] { EXPECT_EQ(stage.shown(item), text); };
  }

  test::Stage stage;
  test::ScratchFolder folder;
};

TEST_F(Dialogs, AMemoChangesOnlyWhenAccepted) {
  std::string memo = "uno";
  stage.play(" dos{ESC}", [&] { EXPECT_FALSE(edit_memo(stage.desktop, "Nota", memo)); });
  // Typing goes on after the existing text. The TAB leaves the text field, so that ENTER accepts
  // the dialog. " dos" is gone because the first edit was cancelled.
  stage.play(" tres{TAB}{ENTER}", [&] { EXPECT_TRUE(edit_memo(stage.desktop, "Nota", memo)); });
  EXPECT_EQ(memo, "uno tres");
}

TEST_F(Dialogs, APictureIsLoadedFromAFileThatHoldsOneAndCanBeRemoved) {
  const std::string good = folder / "good.png";
  const std::string bad = folder / "bad.png";
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  image.save(to_qt(good));
  std::ofstream(bad) << "not a picture";
  Blob picture;
  const auto edit = [&] { EXPECT_TRUE(edit_picture(stage.desktop, "Imagen", picture)); };
  const auto load = [](const std::string& file) { return "{CLICK Cargar...}" + file + "{ENTER}"; };

  // The refused file leaves the dialog open, so the same run can go on to load the good one.
  EXPECT_THAT(stage.play(load(bad) + load(good) + "{CLICK Aceptar}", edit),
              ElementsAre("El fichero no es una imagen"));
  // The size shows that the file's own bytes are kept, not a picture encoded again.
  EXPECT_EQ(picture.bytes.size(), std::filesystem::file_size(good));
  stage.play("{CLICK Quitar}{CLICK Aceptar}", edit);
  EXPECT_TRUE(picture.empty());
}

TEST_F(Dialogs, OnlyARegularFileThatHoldsTheMediumIsReadAndNoneIsWaitedFor) {
  const std::string pipe = folder / "pipe.png";
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so code that
  // opened it that way would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string large = folder / "large.png";
  std::ofstream(large) << "\x89PNG";
  // One byte over the limit: 32 << 20 is 33,554,432. The file begins as a PNG does, so that its
  // size is the reason for the refusal.
  std::filesystem::resize_file(large, (32 << 20) + 1);
  std::ofstream(folder / "text.wav") << "not a sound";
  const struct {
    std::string file;
    bool picture;
    std::string said;
  } refused[] = {
      {pipe, true, "no es un fichero"},
      {folder.path(), true, "no es un fichero"},
      {folder / "missing.png", true, "No se puede leer el fichero"},
      {large, true, "El fichero ocupa más de 32 MB"},
      {folder / "text.wav", false, "El fichero no es un sonido"},
  };
  for (const auto& c : refused) {
    const test::Messages said = stage.play("", [&] {
      EXPECT_EQ(read_attachment(stage.desktop, c.file, c.picture), std::nullopt) << c.file;
    });
    EXPECT_THAT(said, ElementsAre(HasSubstr(c.said))) << c.file;
  }
  // The invoice screen's editor too: a pipe is refused while it holds the record.
  Blob picture;
  EXPECT_THAT(stage.play("{CLICK Cargar...}" + pipe + "{ENTER}{ESC}",
                         [&] { edit_picture(stage.desktop, "Imagen", picture); }),
              ElementsAre(HasSubstr("no es un fichero")));
}

TEST_F(Dialogs, TheDiaryIsNeverAPipe) {
  const std::string pipe = folder / "agenda.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_THAT(stage.play("", [&] { show_calendar(stage.desktop, pipe); }),
              ElementsAre(HasSubstr("no es un fichero")));
}

TEST_F(Dialogs, TheInstallationsPictureComesBeforeTheThemesIcon) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::red);
  image.save(to_qt((folder / "OK.BMP").native()));
  Desktop desktop(Display::off_screen, folder.path());
  // The folder part and the case of the name are ignored: "..\\ok.bmp" finds OK.BMP in the
  // installation's folder.
  EXPECT_EQ(desktop.shell().icon("..\\ok.bmp").pixmap(16).toImage().pixelColor(8, 8), Qt::red);
  EXPECT_FALSE(desktop.shell().icon("salir97.bmp").pixmap(16).isNull());
  stage.play({[&] { EXPECT_EQ(stage.title(), "¿Dónde está raro?"); }, "{ESC}"}, [&] {
    EXPECT_TRUE(desktop.shell().icon("raro.bmp").isNull());
    // Asked for again after the question was cancelled; the script has a single ESC, for a single
    // question.
    desktop.shell().icon("raro.bmp");
  });
}

TEST_F(Dialogs, TheCalculatorIsExact) {
  // Operations apply from left to right: 0.1 + 0.2 = 0.3, times 3 gives 0.9, where the usual
  // precedence would give 0.7. Point and comma both start the decimals. After the error, c starts
  // anew, and 12 less its last digit is 1, so 1 - 5 = -4.
  stage.play({"0.1+0,2*3{ENTER}", shows("resultado", "0,9"), "/0=", shows("resultado", "Error"),
              "c12{BACKSPACE}-{CLICK 5}=", shows("resultado", "-4"), "{ESC}"},
             [&] { show_calculator(stage.desktop); });
}

TEST_F(Dialogs, TheCalculatorsDigitsAreAlike) {
  // The display above them spans three columns, which share its width.
  stage.play({[&] {
                // Looked up while the script runs, since the calculator's window exists just then.
                QWidget& window = window_on_top(stage.desktop.shell());
                const auto width = [&](const char* key) {
                  return find_widget(window, key)->width();
                };
                for (const char* key : {"8", "9", "5", "6", "2", "3", "0", ",", "="}) {
                  EXPECT_NEAR(width(key), width("7"), 1) << key;  // What does not divide.
                }
                EXPECT_LE(width("/"), width("7"));
              },
              "{ESC}"},
             [&] { show_calculator(stage.desktop); });
}

TEST_F(Dialogs, TheDiaryKeepsItsNotes) {
  const auto open = [&] { show_calendar(stage.desktop, folder / "agenda.ini"); };
  // Leaving with ESC keeps the note, unlike the memo editor; the second opening reads it back from
  // the file.
  stage.play("{CLICK cita}Pagar al señor{ESC}", open);
  stage.play({shows("cita", "Pagar al señor"), "{ESC}"}, open);
}

TEST_F(Dialogs, HelpOpensOnATopicOrFindsItByAWord) {
  stage.desktop.add_help({"FACTURAS", "Facturas", "Los vencimientos se recalculan."});
  const Action on_topic = [&] { EXPECT_THAT(stage.shown("tema"), HasSubstr("se recalculan")); };
  stage.play({on_topic, "{ESC}"}, [&] { show_help(stage.desktop, "facturas"); });
  // "vencim" is the start of a word in the topic's text and appears in neither its key nor its
  // title, so the search has to look through the text.
  stage.play({"vencim", on_topic, "{ESC}"}, [&] { search_help(stage.desktop); });
}

}  // namespace
}  // namespace compras::ui
