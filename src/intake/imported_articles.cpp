/*
 * Takes in articles line by line while remembering those already met, so that a repeated code
 * needs no second lookup. Prices are only noted in `known_` and reach the table in `flush`, which
 * must therefore run after the last line.
 */
#include "intake/imported_articles.h"

#include "schema/articles.h"
#include "session/lookups.h"
#include "session/search_codes.h"

namespace compras {
namespace {

using schema::articulo;

constexpr std::size_t kMostRemembered = 100'000;  // Some 15 MB.

/// Leaves it current.
void create_article(Session& s, const ImportedLine& line) {
  s.cursor(articulo).insert({articulo.empresa = s.empresa_actual, articulo.raiz = line.cod_articu,
                             articulo.descrip = line.articulo, articulo.tipo_iva = line.tipo_iva,
                             articulo.familia = "1", articulo.catego = "1", articulo.largo = 1,
                             articulo.ancho = 1, articulo.alto = 1, articulo.kilos = 1,
                             articulo.en_euro = s.books_in_euros(),
                             articulo.en_eurodf = s.books_in_euros()});
  write_search_codes(s, {line.cod_articu}, line.articulo, {line.cod_articu, line.articulo});
}

}  // namespace

std::size_t ImportedArticles::take_in(const ImportedLine& line, bool en_euro) {
  auto known = known_.find(line.cod_articu);
  if (known == known_.end()) {
    // Done before the lookup, because flushing moves the article cursor that is read just below.
    if (known_.size() == kMostRemembered) flush();
    const bool is_new = ok_art(s_, {line.cod_articu}) == Lookup::missing;
    if (is_new) create_article(s_, line);
    const Cursor& row = s_.cursor(articulo);
    const Article met{row.record(), bracket_of(row[articulo.tipo_iva]), row[articulo.en_eurodf]};
    known = known_.emplace(line.cod_articu, met).first;
    // The line that creates an article sets no price; a later line with the same code does.
    if (is_new) return met.bracket;
  }
  Article& article = known->second;
  // Each line replaces the price before it: 10 and then 12 for a known article end in a single
  // write of 12.
  article.price = kind_.article_price(s_, line, en_euro, article.cost_in_euros);
  return article.bracket;
}

void ImportedArticles::flush() {
  // In the order in which they are stored, so that each page of the table is written once.
  std::map<RecordId, Decimal> prices;
  // Empties the memory while its contents are written, leaving it ready for further lines.
  // Articles without a noted price are skipped.
  for (const auto& [raiz, article] : std::exchange(known_, {})) {
    if (article.price) prices.emplace(article.record, *article.price);
  }
  Cursor& row = s_.cursor(articulo);
  for (const auto& [record, price] : prices) {
    row.go_to(record);
    row.update({kind_.price_column = price});
  }
}

}  // namespace compras
