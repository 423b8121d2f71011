#pragma once

// Foreign currencies and their exchange rates.

#include "schema/code_table.h"

namespace compras::schema {

struct Divisa : CodeTable {
  Divisa() : CodeTable("divisa") {}

  TextColumn abrevia = text("abrevia", 5);
  IntColumn redondeo = whole("redondeo", 1);  ///< The decimals of its amounts.
};

/// The rate of a currency from a date on.
struct Cambios : Table {
  Cambios() : Table("cambios") {}

  TextColumn empresa = text("empresa", 4);
  TextColumn divisa = text("divisa", 10);
  DateColumn fecha = date("fecha");
  DecimalColumn compra = number("compra", 6, 7);  ///< What one unit costs, in euros or pesetas.
  BoolColumn en_euro = logical("en_euro");

  Index by_fecha = index("divisa", {empresa, divisa, fecha});
};

extern const Divisa divisa;
extern const Cambios cambios;

}  // namespace compras::schema
