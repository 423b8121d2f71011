/*
 * Passes two kinds of exception to onerror and compares the message shown: BooksUnusable keeps its
 * own text, DatabaseError is introduced as unexpected, and both end with the same note about the
 * log.
 */
#include "host/onerror.h"

#include <gmock/gmock.h>

#include "support/books.h"

namespace compras::test {
namespace {

TEST(OnError, AFailingFileOfTheBooksIsToldAsItIsAndAnythingElseAsUnexpected) {
  Books books;
  const std::string undone = " / La operación no se ha realizado. Queda anotado en errores.log";
  onerror(books.s, BooksUnusable("datos.db (en /datos) está dañado"));
  EXPECT_EQ(books.said(), "datos.db (en /datos) está dañado" + undone);
  onerror(books.s, DatabaseError("no such column: uc"));
  EXPECT_EQ(books.said(), "Error inesperado: no such column: uc" + undone);
}

}  // namespace
}  // namespace compras::test
