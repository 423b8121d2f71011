#pragma once

#include <filesystem>
#include <variant>

#include "context/session.h"
#include "entradas/terminal_file.h"

namespace compras::entradas {

inline constexpr std::string_view kHeaderNeeded =
    "Tiene que tener creada la cabecera de la factura y mostrada en pantalla";

/// A row of `salidas`, for the suite's programs that count goods without an invoice.
struct StockMovement {
  Int numero = 0;
  bool goods_in = false;
};

/// What gets a line for each record: a stored invoice, or a stock movement.
using TerminalTarget = std::variant<DocumentKey, StockMovement>;

/// Adds the records after the target's last line, all or none, and creates the articles that the
/// company lacks. An invoice is totalled as when a line is saved, and is left waiting for its
/// re-post. Says why when it cannot, naming the file that the records were read from.
[[nodiscard]] bool import_records(Session& s, const TerminalTarget& target,
                                  std::string_view almacen,
                                  const std::vector<TerminalRecord>& records,
                                  const std::filesystem::path& file);

}  // namespace compras::entradas
