#pragma once

// What the sales and the purchase documents have in common. Families of four go by VAT bracket.

#include "schema/attachable.h"

namespace compras::schema {

struct DocumentHeader : Attachable {
  DocumentHeader(std::string name, std::string party_column)
      : Attachable(std::move(name)), party(text(std::move(party_column), 10)) {}

  TextColumn empresa = text("empresa", 4);
  TextColumn serie = text("serie", 2);  ///< One that begins with "*" bears no VAT.
  IntColumn numero = whole("numero");
  TextColumn party;  ///< The client or the supplier.
  TextColumn refer = text("refer", 20);
  DateColumn fecha = date("fecha");
  TextColumn comercial = text("comercial", 10);
  TextColumn titulo1 = text("titulo1", 40);
  DecimalColumn dto_c = number("dto_c", 3, 2);      ///< Commercial discount, per cent.
  DecimalColumn dto_p = number("dto_p", 3, 2);      ///< Prompt-payment discount.
  DecimalColumn dto_rec = number("dto_rec", 3, 2);  ///< Surcharge: a negative discount.
  TextColumn pago = text("pago", 4);
  BoolColumn en_euro = logical("en_euro");  ///< The amounts below are euros, or else pesetas.

  Family<Decimal, 4> suma = amounts<4>("suma");  ///< Of the lines.
  Family<Decimal, 4> dto = amounts<4>("dto");
  Family<Decimal, 4> recargo = amounts<4>("recargo");  ///< Freight, added to the base.
  Family<Decimal, 4> base = amounts<4>("base");
  Family<Decimal, 4> iva = amounts<4>("iva");
  Family<Decimal, 4> re = numbers<4>("re", 10, 2);  ///< Equivalence surcharge.
  DecimalColumn total = amount("total");

  Index by_numero = index("empresa", {empresa, serie, numero});
  Index by_party = index(party.name(), {empresa, party, serie, numero});
  Index by_pago = index("pago", {empresa, pago});
  Reference to_payment_method = refers("fpago", {empresa, pago});
};

struct DocumentLine : Attachable {
  using Attachable::Attachable;

  TextColumn empresa = text("empresa", 4);
  TextColumn serie = text("serie", 2);
  IntColumn numero = whole("numero");
  IntColumn linea = whole("linea", 4);
  TextColumn raiz = text("raiz", 16);
  TextColumn talla = text("talla", 2);
  TextColumn color = text("color", 2);
  TextColumn descripcio = Table::memo("descripcio");
  DecimalColumn cantidad = amount("cantidad");
  TextColumn almacen = text("almacen", 4);
  DecimalColumn precio_sin = amount("precio_sin");  ///< Before the line's discount.
  DecimalColumn dto = amount("dto");
  DecimalColumn precio = amount("precio");
  DecimalColumn largo = amount("largo");
  DecimalColumn ancho = amount("ancho");
  DecimalColumn alto = amount("alto");
  DecimalColumn total_l = amount("total_l");
  BoolColumn en_euro = logical("en_euro");

  Index by_linea = index("empresa", {empresa, serie, numero, linea});
  Index by_article = index("articulo", {empresa, raiz, talla, color});
  Reference to_article = refers("articulo", {empresa, raiz, talla, color});
};

}  // namespace compras::schema
