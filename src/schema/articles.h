#pragma once

// Articles, the codes by which they are searched, their kits and their classifications.

#include "schema/attachable.h"
#include "schema/code_table.h"

namespace compras::schema {

/// A table whose key begins with an article.
struct ArticleTable : Attachable {
  using Attachable::Attachable;

  TextColumn empresa = text("empresa", 4);
  TextColumn raiz = text("raiz", 16);
  TextColumn talla = text("talla", 2);
  TextColumn color = text("color", 2);
};

struct Articulo : ArticleTable {
  Articulo() : ArticleTable("articulo") { describe("artículos"); }

  TextColumn barras = text("barras", 20);
  TextColumn familia = text("familia", 10);
  TextColumn provee_cod = text("provee_cod", 25);
  Family<Decimal, 4> p_venta = amounts<4>("p_venta");
  IntColumn tipo_iva = whole("tipo_iva", 1);        ///< VAT bracket; all but 2, 3 and 4 count as 1.
  DecimalColumn prec_coste = amount("prec_coste");  ///< In euros when `en_eurodf`.
  TextColumn referencia = text("referencia", 25);
  DecimalColumn dto = number("dto", 3, 2);
  TextColumn kit = text("kit", 1);  ///< "K": a kit. "F": one that is exploded only on request.
  DecimalColumn caja = amount("caja");
  TextColumn descrip = Table::memo("descrip");
  TextColumn descrip2 = Table::memo("descrip2");
  DecimalColumn kilos = amount("kilos");   ///< A factor of every purchase line's total.
  TextColumn divisa = text("divisa", 10);  ///< Of the cost price.
  DecimalColumn neto = amount("neto");
  DecimalColumn bruto = amount("bruto");
  DecimalColumn volumen = amount("volumen");
  IntColumn tipo_prod = whole("tipo_prod", 1);  ///< 1: tracked by lots. 2: by serial numbers.
  DecimalColumn alto = amount("alto");
  DecimalColumn ancho = amount("ancho");
  DecimalColumn largo = amount("largo");
  TextColumn catego = text("catego", 10);
  BoolColumn en_euro = logical("en_euro");
  BoolColumn en_eurodf = logical("en_eurodf");
  BoolColumn servicio = logical("servicio");  ///< Never stocked.
  TextColumn division = text("division", 10);
  TextColumn fabrica = text("fabrica", 10);
  TextColumn l_galde = text("l_galde", 10);
  TextColumn descrip_i = Table::memo("descrip_i");  ///< In the other language.
  TextColumn vigencia = text("vigencia", 20);
  DecimalColumn centrada = amount("centrada");  ///< The next counter number to be received.
  DecimalColumn csalida = amount("csalida");
  BoolColumn contador = logical("contador");
  TextColumn tv_codigo = text("tv_codigo", 25);
  TextColumn tv_descrip = text("tv_descrip", 100);
  TextColumn tv_memo = Table::memo("tv_memo");
  TextColumn tv_fam = text("tv_fam", 10);
  TextColumn tv_subfam = text("tv_subfam", 10);
  TextColumn tv_imgp = text("tv_imgp", 250);
  TextColumn tv_imgg = text("tv_imgg", 250);
  BoolColumn tv_modif = logical("tv_modif");
  BoolColumn tv_entv = logical("tv_entv");
  TextColumn auxiliar = text("auxiliar", 25);
  Family<std::string, 5> provee = texts<5>("provee", 10);  ///< Usual suppliers,
  Family<Decimal, 5> coste = amounts<5>("coste");          ///< their prices,
  Family<bool, 5> euro = logicals<5>("euro");              ///< and whether those are in euros.
  IntColumn tv_idtipo = whole("tv_idtipo");
  DecimalColumn tv_pvpant = amount("tv_pvpant");
  DecimalColumn tv_pvdant = amount("tv_pvdant");
  TextColumn tv_stock = text("tv_stock", 10);
  BoolColumn fich_adic = logical("fich_adic");  ///< Has an auxiliary card.

  Index by_article = key("empresa", {empresa, raiz, talla, color});
  // A usual supplier keeps its price here: it is not deleted while an article names it.
  Index by_supplier1 = index("provee1", {empresa, provee[0]});
  Index by_supplier2 = index("provee2", {empresa, provee[1]});
  Index by_supplier3 = index("provee3", {empresa, provee[2]});
  Index by_supplier4 = index("provee4", {empresa, provee[3]});
  Index by_supplier5 = index("provee5", {empresa, provee[4]});
  Reference to_supplier1 = refers("proveedo", {empresa, provee[0]});
  Reference to_supplier2 = refers("proveedo", {empresa, provee[1]});
  Reference to_supplier3 = refers("proveedo", {empresa, provee[2]});
  Reference to_supplier4 = refers("proveedo", {empresa, provee[3]});
  Reference to_supplier5 = refers("proveedo", {empresa, provee[4]});
};

/// The codes by which articles are searched.
struct CodArt : Table {
  CodArt() : Table("cod_art") {}

  TextColumn empresa = text("empresa", 4);
  TextColumn codigo = text("codigo", 25);
  TextColumn tipo_cod = text("tipo_cod", 1);  ///< "C": the article's code. "D": its description.
  TextColumn descripcio = memo("descripcio");
  TextColumn raiz = text("raiz", 16);
  TextColumn talla = text("talla", 2);
  TextColumn color = text("color", 2);

  Index by_codigo = key("todo", {empresa, codigo, raiz, talla, color, tipo_cod});
  Index by_article = index("articulo", {empresa, raiz, talla, color});
  Reference of_article = belongs_to("articulo", {empresa, raiz, talla, color});
};

/// The components of the kit that the key names.
struct KitComponents : ArticleTable {
  KitComponents(std::string name, std::string described) : ArticleTable(std::move(name)) {
    describe(std::move(described));
  }

  TextColumn comp_raiz = text("comp_raiz", 16);
  TextColumn comp_talla = text("comp_talla", 2);
  TextColumn comp_color = text("comp_color", 2);
  DecimalColumn cantidad = amount("cantidad");  ///< Per unit of the kit.

  Index by_article = index("empresa", {empresa, raiz, talla, color});
  Index by_component = index("componente", {empresa, comp_raiz, comp_talla, comp_color});
  Reference of_kit = belongs_to("articulo", {empresa, raiz, talla, color});
  Reference to_component = refers("articulo", {empresa, comp_raiz, comp_talla, comp_color});
};

/// An article's prices by chapter, which only the suite's sales programs read.
struct TariCap : ArticleTable {
  TariCap() : ArticleTable("tari_cap") {}

  Index by_article = index("empresa", {empresa, raiz, talla, color});
  Reference of_article = belongs_to("articulo", {empresa, raiz, talla, color});
};

extern const Articulo articulo;
extern const CodArt cod_art;
extern const KitComponents linkit;
extern const KitComponents linkit2;
extern const TariCap tari_cap;
extern const CodeTable familia;
extern const CodeTable fabrica;
extern const CodeTable division;
extern const CodeTable l_galde;

}  // namespace compras::schema
