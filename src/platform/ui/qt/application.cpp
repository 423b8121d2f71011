#include <QApplication>
#include <QLibraryInfo>
#include <QTemporaryFile>
#include <QTranslator>

#include <array>
#include <clocale>
#include <cstdio>

#include "platform/ui/qt/shell.h"
#include "platform/ui/qt/style.h"

namespace compras::ui {
namespace {

constexpr auto kOffScreenSetup = R"({"windowFrameMargins": false, "screens": [{"name": "off",
  "x": 0, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

/// Qt keeps referring to its arguments for as long as it runs.
struct Arguments {
  explicit Arguments(const QByteArray& platform_name)
      : platform(platform_name), count(platform.isEmpty() ? 1 : 3) {}

  QByteArray name = "compras";
  QByteArray option = "-platform";
  QByteArray platform;
  int count;
  std::array<char*, 4> words{name.data(), option.data(), platform.data(), nullptr};
};

class Application : private Arguments, public QApplication {
 public:
  explicit Application(const QByteArray& platform_name)
      : Arguments(platform_name), QApplication(count, words.data()) {}
};

/// Off screen there is no window manager, and Qt remarks on it for every window.
void print_unless_about_plugin(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  // Off screen nothing needs the runtime folder that a desktop session would give.
  if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
  std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

std::unique_ptr<QApplication> start_off_screen() {
  QTemporaryFile setup;
  setup.open();
  setup.write(kOffScreenSetup);
  setup.close();
  qInstallMessageHandler(print_unless_about_plugin);
  return std::make_unique<Application>("offscreen:configfile=" + setup.fileName().toLocal8Bit());
}

void speak_spanish(QApplication& application) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  auto* translator = new QTranslator(&application);
  if (translator->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

}  // namespace

std::unique_ptr<QApplication> start_qt(Display display) {
  if (QCoreApplication::instance()) return nullptr;
  std::unique_ptr<QApplication> application =
      display == Display::off_screen ? start_off_screen() : std::make_unique<Application>("");
  // Qt adopts the user's locale, under which C libraries would read "12.5" as 12.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setQuitOnLastWindowClosed(false);
  speak_spanish(*application);
  apply_application_style();
  return application;
}

}  // namespace compras::ui
