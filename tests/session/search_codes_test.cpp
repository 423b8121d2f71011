/*
 * Writes search codes through a session and reads them back from the server's own books. The
 * second call replaces under a condition, type D, and for A1 without a size: the row C|A1|
 * survives it, as do both rows of size XL.
 */
#include "session/search_codes.h"

#include <gmock/gmock.h>

#include "schema/articles.h"
#include "support/books.h"
#include "support/mirrored_books.h"

namespace compras {
namespace {

using schema::cod_art;

struct SearchCodesOnServer : testing::Test, test::MirroredBooks {};

TEST_F(SearchCodesOnServer, ReplaceAlsoThoseThatTheCacheHasNotSeen) {
  const ArticleKey shirt{"A1", "XL", "RJ"};
  ASSERT_TRUE(write_search_codes(s, shirt, "Camisa", {article_code(shirt), "CAMISA"}));
  ASSERT_TRUE(write_search_codes(s, {"A1"}, "Perno", {"PERNO"}, cod_art.tipo_cod == "D"));
  ASSERT_TRUE(s.sys_conexion->commit());

  EXPECT_THAT(
      test::rows_of(server.books(), {cod_art.tipo_cod, cod_art.codigo, cod_art.talla},
                    cod_art.raiz == "A1"),
      testing::ElementsAre("C|A1|", "C|A1              XLRJ|XL", "D|CAMISA|XL", "C|PERNO|"));
}

}  // namespace
}  // namespace compras
