#pragma once

// The report formats of each kind of document, which `form_lin.cff` lists. A table that cannot be
// read throws `FileError`; one that is missing lists none.

#include <vector>

#include "context/session.h"

namespace compras {

struct Format {
  Int numero = 0;
  std::string descrip;
  bool defecto = false;
};

std::filesystem::path format_table(const Session& s);

/// The formats of a base name ("impent"), in the order of the table's rows.
std::vector<Format> formats_of(const Session& s, std::string_view base);

/// The report file of a format. Throws `FileError` for a base that is no plain folder name.
std::filesystem::path format_file(const Session& s, std::string_view base, Int numero);

/// The number of the default format; 0 when there is none.
Int ft_nfto(const Session& s, std::string_view base);

/// Lets the user choose a format, from `current` on. There is no cancelling; 0 when there is none.
Int sel_lis(Session& s, std::string_view base, Int current = 0);

/// Asks how many copies to print, unless the key `PREGUNTARCOPIAS` says "NO".
void num_cop(Session& s, Int& num_copias);

}  // namespace compras
