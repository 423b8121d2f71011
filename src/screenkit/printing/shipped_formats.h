#pragma once

#include <span>
#include <string_view>

#include "context/session.h"

namespace compras {

/// A file of the folder `formatos` of the sources, which the build embeds.
struct ShippedFormat {
  std::string_view base;
  Int numero;
  std::string_view text;  ///< Its first line, a comment, describes it.
};
std::span<const ShippedFormat> shipped_formats();

/// Gives `sys_formatos` the shipped formats that it lacks, with their rows of `form_lin.cff`.
/// What users have changed stays as it is. Throws `FileError`.
void install_formats(const Session& s);

}  // namespace compras
