#pragma once

// Warehouses, the stock and its value, purchase statistics, lots and stock movements.

#include "schema/articles.h"

namespace compras::schema {

struct Almacen : Attachable {
  Almacen() : Attachable("almacen") {}

  TextColumn empresa = text("empresa", 4);
  TextColumn codigo = text("codigo", 4);
  TextColumn descripcio = text("descripcio", 40);
  BoolColumn en_euro = logical("en_euro");

  Index by_codigo = index("codigo", {empresa, codigo});
};

/// The quantities of an article in a warehouse.
struct Exist : ArticleTable {
  Exist() : ArticleTable("exist") { describe("existencias"); }

  TextColumn almacen = text("almacen", 4);
  DecimalColumn stock = amount("stock");            ///< Available.
  DecimalColumn stock_rese = amount("stock_rese");  ///< Reserved for customer orders.
  DecimalColumn stock_pedi = amount("stock_pedi");  ///< Ordered and not yet received.
  DecimalColumn stock_min = amount("stock_min");
  DecimalColumn stock_max = amount("stock_max");
  TextColumn ubicacion = text("ubicacion", 20);

  Index by_article = key("empresa", {empresa, raiz, talla, color, almacen});
  Reference of_article = belongs_to("articulo", {empresa, raiz, talla, color}, Tie::belongs_empty);
};

/// The value of an article's stock over all warehouses, in the book currency.
struct Arti2 : Table {
  Arti2() : Table("arti2") { describe("valores de existencias"); }

  TextColumn empresa = text("empresa", 4);
  TextColumn raiz = text("raiz", 16);
  TextColumn talla = text("talla", 2);
  TextColumn color = text("color", 2);
  DecimalColumn e_vidap = amount("e_vidap");      ///< Value.
  DecimalColumn e_vidau = amount("e_vidau");      ///< Units.
  DecimalColumn costemed = amount("costemed");    ///< Average unit cost.
  DecimalColumn ult_coste = amount("ult_coste");  ///< Unit cost of the last goods in.
  BoolColumn en_euro = logical("en_euro");

  Index by_article = key("empresa", {empresa, raiz, talla, color});
  Reference of_article = belongs_to("articulo", {empresa, raiz, talla, color}, Tie::belongs_empty);
};

/// What was bought of an article from a supplier in a month.
struct Acump : Table {
  Acump() : Table("acump") { describe("estadísticas de compras"); }

  TextColumn empresa = text("empresa", 4);
  TextColumn raiz = text("raiz", 16);
  TextColumn talla = text("talla", 2);
  TextColumn color = text("color", 2);
  TextColumn cliente = text("cliente", 10);  ///< The supplier.
  IntColumn anio = whole("año", 4);
  IntColumn mes = whole("mes", 2);
  DecimalColumn entrada_u = amount("entrada_u");  ///< Units.
  DecimalColumn entrada_p = amount("entrada_p");  ///< Value.
  TextColumn familia = text("familia", 10);
  TextColumn tipo = text("tipo", 10);
  TextColumn zona = text("zona", 10);
  BoolColumn en_euro = logical("en_euro");

  Index by_article = index("empresa", {empresa, raiz, talla, color, cliente, anio, mes});
  Index by_supplier = index("cliente", {empresa, cliente});
  Reference to_article = refers("articulo", {empresa, raiz, talla, color});
  Reference to_supplier = refers("proveedo", {empresa, cliente});
};

/// A table whose key begins with a lot, or a serial number, of an article.
struct LotTable : Table {
  explicit LotTable(std::string name) : Table(std::move(name)) {}

  TextColumn empresa = text("empresa", 4);
  TextColumn serie = text("serie", 20);  ///< The lot's code.
  IntColumn numero = whole("numero");
  TextColumn raiz = text("raiz", 16);
  TextColumn talla = text("talla", 2);
  TextColumn color = text("color", 2);
};

struct Lotes : LotTable {
  Lotes() : LotTable("lotes") { describe("lotes"); }

  DecimalColumn cantidad = amount("cantidad");
  DecimalColumn disponible = amount("disponible");
  DateColumn caducidad = date("caducidad");

  Index by_lot = index("empresa", {empresa, raiz, talla, color, numero, serie});
  Reference of_article = belongs_to("articulo", {empresa, raiz, talla, color}, Tie::belongs_empty);
};

/// What a document's line put into a lot.
struct Linlote : LotTable {
  Linlote() : LotTable("linlote") { describe("movimientos de lotes"); }

  IntColumn linea = whole("linea");   ///< Counts the lot's movements.
  TextColumn tipo = text("tipo", 1);  ///< The kind of document: "2" for a supplier delivery note.
  TextColumn seroper = text("seroper", 2);
  IntColumn numoper = whole("numoper");
  IntColumn lin = whole("lin", 4);
  DateColumn fecha = date("fecha");
  DecimalColumn canti_l = amount("canti_l");

  Index by_lot = index("empresa", {empresa, raiz, talla, color, numero, serie, linea});
  Index by_document_line = index("operacion", {empresa, tipo, seroper, numoper, lin});
  Reference to_article = refers("articulo", {empresa, raiz, talla, color});
};

/// Stock movements, which have no series.
struct Salidas : Attachable {
  Salidas() : Attachable("salidas") { describe("movimientos de almacén"); }

  TextColumn empresa = text("empresa", 4);
  IntColumn numero = whole("numero");
  TextColumn es = text("es", 1);  ///< "E" for goods in.
  DateColumn fecha = date("fecha");
  DecimalColumn total = amount("total");
  BoolColumn desglose = logical("desglose");
  BoolColumn en_euro = logical("en_euro");
  TextColumn cliente = text("cliente", 10);
  TextColumn proveedo = text("proveedo", 10);

  Index by_numero = index("empresa", {empresa, numero});
  Index by_client = index("cliente", {empresa, cliente});
  Index by_supplier = index("proveedo", {empresa, proveedo});
  Reference to_client = refers("clientes", {empresa, cliente});
  Reference to_supplier = refers("proveedo", {empresa, proveedo});
};

struct Linsal : Attachable {
  Linsal() : Attachable("linsal") { describe("líneas de movimientos de almacén"); }

  TextColumn empresa = text("empresa", 4);
  IntColumn numero = whole("numero");
  IntColumn linea = whole("linea", 4);
  TextColumn raiz = text("raiz", 16);
  TextColumn talla = text("talla", 2);
  TextColumn color = text("color", 2);
  TextColumn almacen = text("almacen", 4);
  DecimalColumn cantidad = amount("cantidad");
  DecimalColumn precio = amount("precio");
  DecimalColumn largo = amount("largo");
  DecimalColumn ancho = amount("ancho");

  Index by_linea = index("empresa", {empresa, numero, linea});
  Index by_article = index("articulo", {empresa, raiz, talla, color});
  Reference to_article = refers("articulo", {empresa, raiz, talla, color});
};

extern const Almacen almacen;
extern const Exist exist;
extern const Arti2 arti2;
extern const Acump acump;
extern const Lotes lotes;
extern const Linlote linlote;
extern const Salidas salidas;
extern const Linsal linsal;

}  // namespace compras::schema
