#include "host/onerror.h"

#include <fmt/chrono.h>

#include <fstream>

#include "context/messages.h"

namespace compras {

void onerror(Session& s, const std::exception& error) {
  constexpr std::string_view kLog = "errores.log";
  fin_espe(s);
  s.m_error.clear();
  if (dynamic_cast<const DatabaseBusy*>(&error) != nullptr) return f_error(s, kFileInUse);

  std::ofstream(s.data_folder / kLog, std::ios::app)
      << fmt::format("{:%F %T}\t{}\t{}\t{}\t{}\n", fmt::localtime(std::time(nullptr)),
                     s.usuario_actual, s.empresa_actual, s.sys_prog, error.what());
  // A failing file of the books is no fault of the program's, and says what to do.
  const bool of_books = dynamic_cast<const BooksUnusable*>(&error) != nullptr;
  f_error(s, fmt::format("{}{}\rLa operación no se ha realizado. Queda anotado en {}",
                         of_books ? "" : "Error inesperado: ", error.what(), kLog));
}

}  // namespace compras
