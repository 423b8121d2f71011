// Keys that come from a window system: a private X server, its window manager, and xdotool.

#include <gmock/gmock.h>

#include <QMainWindow>
#include <QProcess>
#include <QThread>

#include "platform/ui/dialogs.h"
#include "platform/ui/qt/shell.h"
#include "platform/ui/window.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

constexpr std::chrono::seconds kGiveUp(60);

/// A program that runs for as long as this lives.
struct Helper : QProcess {
  Helper(const QString& program, const QStringList& arguments) { start(program, arguments); }

  ~Helper() override {
    terminate();
    waitForFinished();
  }

  /// The first line of its output that is a number; empty when it ends without one.
  QByteArray number_printed() {
    while (canReadLine() || waitForReadyRead()) {
      const QByteArray line = canReadLine() ? readLine().trimmed() : "";
      if (all_digits(line.toStdString())) return line;
    }
    return {};
  }
};

TEST(RealKeys, TypingAheadAcrossDialogsAndMessagesLosesNothing) {
  Helper server("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x720x24", "-noreset"});
  const QByteArray display = server.number_printed();
  ASSERT_FALSE(display.isEmpty()) << server.readAllStandardError().toStdString();
  qputenv("DISPLAY", ":" + display);
  qputenv("QT_QPA_PLATFORM", "xcb");
  Helper manager("openbox", {"--sm-disable", "--startup", "echo 1"});
  ASSERT_EQ(manager.number_printed(), "1");

  Desktop desktop(Display::real);
  std::string code;
  std::string text;
  std::vector<std::string> saved;
  const Action save = [&] {
    QThread::msleep(20);  // The typist gets well ahead while the program is busy.
    if (!ask(desktop, "¿Salvar?", false, "disk.bmp")) return;
    saved.push_back(code + ":" + text);
    desktop.wait_window("Salvado");
    desktop.wait_window_nowait("Siga");
  };

  QString keys;
  std::vector<std::string> expected;
  for (int k = 0; k < 20; ++k) {
    keys += QString("a%1\tTexto %1\r%2").arg(k).arg(k % 4 == 3 ? "n" : "s ");
    if (k % 4 != 3) expected.push_back(QString("A%1:Texto %1").arg(k).toStdString());
  }
  // The typist starts once the window is up, and from then on is well ahead of the program.
  const QString id = QString::number(desktop.shell().main_window().winId());
  std::optional<Helper> typist;
  const auto start_typing = [&] {
    typist.emplace("sh", QStringList{"-c",
                                     "xdotool windowactivate --sync $0 type --delay 1 \"$1\" && "
                                     "xdotool key Escape",
                                     id, keys});
  };

  const Ending ending = Window(desktop).run({
      .frame = Frame::screen,
      .body = Row{Field{.name = "code", .value = code, .picture = "@! XXXX"}, Field{"text", text},
                  Trigger{"save", save}},
      .on_start = start_typing,
      .timeout = kGiveUp,
  });
  EXPECT_EQ(ending.cause, Ending::Cause::escaped);
  EXPECT_EQ(saved, expected);
}

}  // namespace
}  // namespace compras::ui
