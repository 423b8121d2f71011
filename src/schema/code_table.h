#pragma once

#include "platform/tables/table.h"

namespace compras::schema {

/// A company's list of codes with their names.
struct CodeTable : Table {
  explicit CodeTable(std::string name, std::string code_column = "codigo")
      : Table(std::move(name)), codigo(text(std::move(code_column), 10)) {}

  TextColumn empresa = text("empresa", 4);
  TextColumn codigo;
  TextColumn nombre = text("nombre", 40);

  Index by_codigo = index("codigo", {empresa, codigo});
};

}  // namespace compras::schema
