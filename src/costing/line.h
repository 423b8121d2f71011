#pragma once

#include <string>

#include "costing/header.h"

namespace compras {

namespace schema {
struct ReceiptLine;
}

/// `lineaent` or `linalbp`.
const schema::ReceiptLine& line_table(DocumentKind kind);

/// What a line last put into the books; empty when it has never been posted.
struct Posted {
  Decimal uc;      ///< Quantity.
  Decimal up;      ///< Landed cost of a unit, in the document's euros or pesetas.
  std::string ua;  ///< Warehouse.
  std::string uar;
  std::string uat;
  std::string uac;

  ArticleKey article() const { return {uar, uat, uac}; }
};

/// A line of a supplier invoice or delivery note, as its screen holds it. The members are named as
/// their columns. The warehouse of a new one is for its screen to set.
struct Line {
  Int linea = 0;
  std::string raiz;
  std::string talla;
  std::string color;
  std::string descripcio;
  std::string almacen;
  Decimal cantidad = 1;
  Decimal kilos = 1;  ///< The article's; it is not stored with the line.
  Decimal largo = 1;
  Decimal ancho = 1;
  Decimal alto = 1;
  Decimal dto;
  std::string centrol;
  std::string ccl;
  Decimal centrada;  ///< Notes only: where the article's counter stood.

  // Gross price, net price and total: in the supplier's currency, and at the header's `cambio`.
  Decimal a_pre_s, a_pre, a_tot_l;
  Decimal precio_sin, precio, total_l;

  // Other programs and the postings keep these: they are read, and never written back.
  Int lineaped = 0;
  Posted posted;

  ArticleKey article() const { return {raiz, talla, color}; }
  void set_article(const ArticleKey& key) {
    raiz = key.raiz;
    talla = key.talla;
    color = key.color;
  }
};

/// The line on which a cursor of `lineaent` or `linalbp` stands.
Line read_line(const Cursor& row);

/// What a screen edits and computes, with the header's series, number and `en_euro` but without the
/// company.
Assignments edited_columns(const Header& header, const Line& line);

/// The columns `uc` to `uac`.
Assignments posted_columns(DocumentKind kind, const Posted& posted);

}  // namespace compras
