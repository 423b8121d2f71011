/*
 * Reads the command line and does one job: help, installing on the server, recomputing there, or a
 * sitting on the desktop. The jobs report trouble by throwing. `main` turns what reaches it into
 * an exit code, and an error also into a message.
 */
#include <cstdlib>
#include <iostream>

#include "host/application.h"

namespace compras {
namespace {

// A variable that is set but empty counts as missing.
bool has_variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool has_display() { return has_variable("DISPLAY") || has_variable("WAYLAND_DISPLAY"); }

int run(const Options& options) {
  if (options.help || options.operands.size() > 1) {
    std::cout << "Uso: compras [opciones] [PROGRAMA]\n" << kOptionsHelp;
    // Help that was asked for ends with 0; a second program name shows the same text but ends with
    // 2.
    return options.help ? 0 : 2;
  }
  if (options.instalar_servidor) {
    install_on_server(options);
    std::cout << "Servidor instalado\n";
    return 0;
  }
  if (options.recalcular) return recompute_on_server(options);
  Storage storage = open_storage(options);
  // Tested before the desktop is made, because Qt aborts the process when it finds no display, and
  // `main` would have nothing to catch. `QT_QPA_PLATFORM` may name a platform that needs none,
  // such as offscreen.
  if (!has_display() && !has_variable("QT_QPA_PLATFORM")) {
    throw StartError("No hay ninguna pantalla en la que abrir la aplicación");
  }
  ui::Desktop desktop(ui::Display::real, picture_folder(options));
  run_application(options, storage, desktop);
  return 0;
}

}  // namespace
}  // namespace compras

int main(int argc, char** argv) {
  using namespace compras;
  try {
    return run(parse_options({argv + 1, argv + argc}));
  } catch (const QuitApplication& quit) {
    return quit.exit_code;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    // Whoever started it from an icon has no terminal to read.
    if (has_display() && !has_variable("TERM")) {
      ui::Desktop(ui::Display::real).message_box(error.what(), "Compras");
    }
    return 1;
  }
}
