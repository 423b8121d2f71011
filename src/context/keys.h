#pragma once

#include <string>

#include "platform/values/value.h"

namespace compras {

/// An article within the current company: its root code, size and colour.
struct ArticleKey {
  std::string raiz;
  std::string talla;
  std::string color;

  auto operator<=>(const ArticleKey&) const = default;
};

/// A document within the current company.
struct DocumentKey {
  std::string serie;
  Int numero = 0;

  auto operator<=>(const DocumentKey&) const = default;
};

/// How a search by key ended. It has `failed` when the server did not answer: the row may well
/// exist, so nothing is written on the strength of it.
enum class Lookup { found, missing, failed };

}  // namespace compras
