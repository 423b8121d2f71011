#pragma once

// A document as a clerk types it on the sample company, for tests that save it without a screen.

#include "costing/header.h"
#include "costing/line.h"

namespace compras::test {

/// A new document of series A for supplier P1, who pays by method 30, in euros.
inline Header document_of_p1(DocumentKind kind = DocumentKind::invoice) {
  Header header;
  header.kind = kind;
  header.serie = "A";
  header.supplier = "P1";
  header.pago = "30";
  header.en_euro = true;
  return header;
}

/// That many boxes of A1 at its cost of 10, into warehouse 1.
inline Line line_of_a1(Int boxes) {
  Line line;
  line.raiz = "A1";
  line.almacen = "1";
  line.cantidad = boxes;
  line.precio_sin = line.precio = 10;
  line.total_l = 10 * boxes;
  return line;
}

}  // namespace compras::test
