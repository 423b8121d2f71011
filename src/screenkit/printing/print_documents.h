#pragma once

#include <optional>
#include <string_view>

#include "context/session.h"

namespace compras {

/// Prints the supplier invoices of a series from the first number to the last, both included.
void imp_ent(Session& s, std::string_view serie, Int first, std::optional<Int> last = {});

/// What the user is not to be asked when printing.
struct PrintChoices {
  std::optional<Int> copies;  ///< 0 prints one; nothing, or less than 0, asks.
  std::optional<Int> format;  ///< Nothing, or less than 0, offers the chooser.
  bool no_dialogs = false;    ///< Neither the printer's set-up nor the print dialog is shown.
};

/// Prints one supplier delivery note.
void imp_albp(Session& s, std::string_view serie, Int numero, const PrintChoices& choices = {});

}  // namespace compras
