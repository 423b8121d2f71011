/*
 * Replaces the rows of `cod_art` that lead to an article, locally and, in the server modes, on the
 * server. `write_search_codes` first has `erase_search_codes` remove the old rows, then adds the
 * new. Neither opens a transaction, so after a false answer part of the work may be done, and
 * undoing it is up to the caller.
 */
#include "session/search_codes.h"

#include "context/key_conditions.h"
#include "mirror/cache.h"
#include "mirror/mirrors.h"
#include "platform/values/text.h"
#include "schema/articles.h"

namespace compras {

using schema::cod_art;

std::string article_code(const ArticleKey& article) {
  // The padding keeps each part at a fixed place: with widths of 4 and 2, "AB", "M" and "R" would
  // give "AB  M R".
  return pad_right(article.raiz, cod_art.raiz.width()) +
         pad_right(article.talla, cod_art.talla.width()) + article.color;
}

bool erase_search_codes(Session& s, const ArticleKey& article, const Condition& replaced) {
  const Condition old_codes = of_article(s, cod_art, article) && replaced;
  // The scan below sees local rows only, so those of the server must be brought first.
  if (!refresh_rows(s, cod_art, old_codes)) return false;
  Cursor& rows = s.cursor(cod_art, "search_codes");
  for (Cursor& row : rows.scan(old_codes)) {
    // The server's row goes first, while the cursor still stands on the row that tells the mirror
    // its key.
    if (s.server_mode() && !sq_cod().erase(s, row)) return false;
    row.erase();
  }
  return true;
}

bool write_search_codes(Session& s, const ArticleKey& article, std::string_view descrip,
                        const SearchCodes& codes, const Condition& replaced) {
  if (!erase_search_codes(s, article, replaced)) return false;
  Cursor& rows = s.cursor(cod_art, "search_codes");
  const auto add = [&](std::string_view tipo_cod, std::string_view codigo) {
    rows.insert({cod_art.empresa = s.empresa_actual, cod_art.codigo = codigo,
                 cod_art.tipo_cod = tipo_cod, cod_art.descripcio = descrip,
                 cod_art.raiz = article.raiz, cod_art.talla = article.talla,
                 cod_art.color = article.color});
    // The mirror reads the values from the cursor, so the local insert has to come before.
    return !s.server_mode() || static_cast<bool>(sq_cod().insert(s, rows));
  };
  return add("C", codes.by_code) &&
         (is_blank(codes.by_description) || add("D", codes.by_description));
}

}  // namespace compras
