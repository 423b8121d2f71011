/*
 * Turns the command line into `Options` in one pass. Options that need a value take the word after
 * them, words without two leading dashes are gathered as operands, and mistakes are thrown as
 * `StartError`. How many operands are allowed is left to the caller.
 */
#include "host/options.h"

#include <fmt/core.h>

#include <cstdlib>

#include "platform/values/text.h"

namespace compras {
namespace {

std::filesystem::path default_data_folder() {
  const char* home = std::getenv("HOME");
  // Without `HOME` the folder lies under the current directory.
  return std::filesystem::path(home != nullptr ? home : ".") / ".local/share/compras";
}

/// The folder named after --datos, which an empty name or one that is no path cannot be.
std::filesystem::path data_folder(const std::string& named) {
  std::error_code error;
  // A relative name is fixed against the current directory: `libros` given in `/srv` becomes
  // `/srv/libros`. The error code keeps `absolute` from throwing its own error, so that a failure
  // gets the message below.
  const std::filesystem::path folder =
      named.empty() ? std::filesystem::path() : std::filesystem::absolute(named, error);
  if (named.empty() || error) {
    throw StartError(fmt::format(
        "«{}» no sirve como carpeta de datos: indique tras --datos la carpeta que guarda datos.db",
        named));
  }
  return folder;
}

}  // namespace

Options parse_options(std::span<char* const> arguments) {
  Options options{.datos = default_data_folder()};
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string_view word = *next++;
    // Moves the loop's own iterator, so a value is not read again as a word: after `--empresa 3`
    // the loop goes on behind the 3.
    const auto value = [&]() -> std::string {
      if (next == arguments.end()) throw StartError(fmt::format("Falta el valor de {}", word));
      return *next++;
    };
    if (word == "--datos") {
      options.datos = data_folder(value());
    } else if (word == "--usuario") {
      options.usuario = trim(value());
    } else if (word == "--empresa") {
      options.empresa = trim(value());
    } else if (word == "--demo") {
      options.demo = true;
    } else if (word == "--cambiar-clave") {
      options.cambiar_clave = true;
    } else if (word == "--instalar-servidor") {
      options.instalar_servidor = true;
    } else if (word == "--recalcular") {
      options.recalcular = true;
    } else if (word == "--help" || word == "--ayuda") {
      // The known names are tested before the general `--` case, which would otherwise refuse them
      // too.
      options.help = true;
    } else if (word.starts_with("--")) {
      throw StartError(fmt::format("Opción desconocida: {}", word));
    } else {
      // Words with a single dash also arrive here.
      options.operands.emplace_back(word);
    }
  }
  return options;
}

}  // namespace compras
