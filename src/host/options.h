#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace compras {

/// Why the application cannot start, in words for the user.
class StartError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kOptionsHelp =
    "  --datos DIR           carpeta de datos (por omisión, ~/.local/share/compras)\n"
    "  --usuario USU         usuario que entra\n"
    "  --empresa COD         empresa en la que trabaja\n"
    "  --demo                añade datos de ejemplo a una empresa vacía\n"
    "  --cambiar-clave       pide una clave nueva para el usuario\n"
    "  --instalar-servidor   crea las tablas en la base de datos PostgreSQL de ODBC\n"
    "  --recalcular          recalcula junto al servidor lo que guardan los clientes\n";

struct Options {
  std::filesystem::path datos;
  std::string usuario;
  std::string empresa;
  bool demo = false;
  bool cambiar_clave = false;
  bool instalar_servidor = false;
  bool recalcular = false;
  bool help = false;
  std::vector<std::string> operands;  ///< What is not an option: the program comes first.
};

/// Reads a command line, less the command's own name. Throws `StartError`.
Options parse_options(std::span<char* const> arguments);

}  // namespace compras
