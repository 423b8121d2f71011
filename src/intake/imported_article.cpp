/*
 * Takes in the article of one line directly, with a lookup for each call. A missing article is
 * created with its search codes; one that exists has its row updated and keeps its own tax type,
 * whatever the line says.
 */
#include "intake/imported_article.h"

#include "context/key_conditions.h"
#include "platform/values/text.h"
#include "schema/articles.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::articulo;
using schema::cod_art;

void rebuild_search_codes(Session& s, const ImportedLine& line) {
  // Removes codes left under this article's key, so that those added below are the only ones.
  s.db.erase(cod_art, of_article(s, cod_art, {line.cod_articu}));
  const auto add = [&](std::string_view tipo_cod, std::string_view codigo) {
    s.db.insert(cod_art, {cod_art.empresa = s.empresa_actual, cod_art.codigo = codigo,
                          cod_art.tipo_cod = tipo_cod, cod_art.descripcio = line.articulo,
                          cod_art.raiz = line.cod_articu});
  };
  add("C", line.cod_articu);
  // A blank description gets no search entry; the article is then found by its code alone.
  if (!is_blank(line.articulo)) add("D", line.articulo);
}

void create_article(Session& s, const ImportedLine& line) {
  s.db.insert(articulo, {articulo.empresa = s.empresa_actual, articulo.raiz = line.cod_articu,
                         articulo.descrip = line.articulo, articulo.tipo_iva = line.tipo_iva,
                         articulo.familia = "1", articulo.catego = "1", articulo.largo = 1,
                         articulo.ancho = 1, articulo.alto = 1, articulo.kilos = 1,
                         articulo.en_eurodf = s.books_in_euros()});
  rebuild_search_codes(s, line);
}

}  // namespace

std::size_t take_in_article(Session& s, const IntakeKind& kind, const ImportedLine& line,
                            bool en_euro) {
  if (ok_art(s, {line.cod_articu}) == Lookup::missing) {
    create_article(s, line);
    // The row went in through the database and not through the cursor, so the bracket is taken
    // from the line that supplied the tax type.
    return bracket_of(line.tipo_iva);
  }
  Cursor& article = s.cursor(articulo);
  const std::size_t bracket = bracket_of(article[articulo.tipo_iva]);
  article.update({kind.article_price(s, line, en_euro, article[articulo.en_eurodf])});
  return bracket;
}

}  // namespace compras
