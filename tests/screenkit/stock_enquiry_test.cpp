/*
 * Opens the stock enquiry for one article or for a pattern and checks its rows, totals and
 * messages, in each mode of kEitherMode. The fixture stores four stock rows, and a_exist shows
 * them in a window that the script reads through the Stage. Refreshes are driven by {TIMEOUT}, so
 * a test can change rows or break the server between two reads. The pattern search is also tested
 * by itself through stock_like.
 */
#include "screenkit/stock_enquiry.h"

#include <gmock/gmock.h>

#include <fstream>

#include "context/config.h"
#include "schema/stock.h"
#include "screenkit/stock_rows.h"
#include "support/either_mode.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using schema::exist;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct StockEnquiry : EitherMode {
  StockEnquiry() {
    s.desktop = &stage.desktop;
    // The rows go in out of order, A2 first, so the order of the list cannot come from the order
    // of insertion.
    add_stock({"A2"}, "1", {exist.stock = 4, exist.ubicacion = "PASILLO 2"});
    add_stock({"A1"}, "2", {exist.stock_pedi = 0.5_d, exist.stock_min = 3});
    add_stock({"A1"}, "1", {exist.stock = 10, exist.stock_rese = 2, exist.stock_pedi = 5});
    add_stock({"A1"}, "3", {exist.stock_max = 9});
  }

  // The key is appended after the caller's values, so each test gives only the quantities it
  // needs.
  void add_stock(const ArticleKey& article, std::string_view almacen, Assignments values) {
    values.insert(values.end(),
                  {exist.empresa = "0001", exist.raiz = article.raiz, exist.talla = article.talla,
                   exist.color = article.color, exist.almacen = almacen});
    books().insert(exist, values);
  }

  Stage stage;
};

TEST_P(StockEnquiry, PatternsMatchByCharacterAndOnlyTwoAreSpecial) {
  for (const ArticleKey& article :
       {ArticleKey{"BÑU"}, {"B%"}, {"B_U"}, {"BAUU"}, {"BX", "38", "R"}, {"BX", "40", "R"}}) {
    add_stock(article, "1", {exist.stock = 1});
  }
  // Only * (any run of characters) and ? (exactly one) are special. % and _, which SQL's LIKE
  // would treat as wildcards, match themselves. B?U finds BÑU, although Ñ takes more than one byte
  // in UTF-8, but not BAUU. Case counts, so a* finds nothing, and Ñ sorts after the plain letters.
  const std::pair<ArticleKey, std::string> cases[] = {
      {{"B*"}, "B% BAUU BX38R BX40R B_U BÑU "},
      {{"B?U"}, "B_U BÑU "},
      {{"*U"}, "BAUU B_U BÑU "},
      {{"B_*"}, "B_U "},
      {{"*%"}, "B% "},
      {{"B", "3*"}, "BX38R "},
      {{"", "??", "R"}, "BX38R BX40R "},
      {{"a*"}, ""},
  };
  for (const auto& [pattern, expected] : cases) {
    std::string found;
    // The result is kept in a named variable because the loop walks rows that belong to it; it has
    // to live until the loop ends.
    for (const auto rows = stock_like(s, pattern); const StockRow& row : rows.value()) {
      found += row.article.raiz + row.article.talla + row.article.color + ' ';
    }
    EXPECT_EQ(found, expected) << pattern.raiz << pattern.talla;
  }
}

TEST_P(StockEnquiry, APatternListsEveryWarehouseAndDescribesTheHighlightedRow) {
  stage.play({[&] {
                EXPECT_EQ(stage.title(), "EXISTENCIAS DE ARTICULOS COMO A*  ");
                // The second column is stock plus reserved, 10 + 2 = 12, and the last adds what is
                // on order, 12 + 5 = 17. Warehouse 3 of A1 has only a maximum and is not listed.
                EXPECT_THAT(stage.rows("existencias"),
                            ElementsAre("1|12,0000|10,0000|2,0000|5,0000|17,0000",
                                        "2|0,0000|0,0000|0,0000|0,5000|0,5000",
                                        "1|4,0000|4,0000|0,0000|0,0000|4,0000"));
                // The totals run over all the articles of the pattern: 12 + 0 + 4 = 16 here, and
                // 17 + 0,5 + 4 = 21,5 for the forecast.
                EXPECT_EQ(stage.shown("total1"), "16,0000");
                EXPECT_EQ(stage.shown("total5"), "21,5000");
                EXPECT_EQ(stage.shown("raiz"), "A1");
              },
              "{DOWN}{DOWN}",
              [&] {
                EXPECT_EQ(stage.shown("descrip"), "ACEITE DE OLIVA VIRGEN EXTRA, 5 L");
                EXPECT_EQ(stage.shown("ubicacion"), "PASILLO 2");
              },
              "{ESC}"},
             [&] { a_exist(s, {" A* "}); });
  // A pattern without matches ends in a message, whereas a single article without rows still opens
  // an empty list, as the next test shows.
  EXPECT_THAT(stage.play("", [&] { a_exist(s, {"Z*"}); }),
              ElementsAre("No hay fichas de existencias de los articulos indicados"));
}

TEST_P(StockEnquiry, WithWildcardsSwitchedOffAnAsteriskIsPartOfTheCode) {
  std::ofstream(s.data_folder / kConfigFile) << "ASTERISCO=NO\n";
  stage.play({[&] {
                EXPECT_EQ(stage.title(), "EXISTENCIAS DE ARTICULO: A*  ");
                EXPECT_THAT(stage.rows("existencias"), IsEmpty());
              },
              "{ESC}"},
             [&] { a_exist(s, {"A*"}); });
}

TEST_P(StockEnquiry, OneArticleShowsWhatOthersChangeWhileItIsOpen) {
  stage.play({"{DOWN}",
              [&] {
                EXPECT_EQ(stage.shown("total2"), "10,0000");
                // Only A1 has a row in warehouse 2, so this changes just the highlighted row: the
                // total goes from 10 to 11.
                books().update(exist, {exist.stock = 1, exist.stock_min = 7}, exist.almacen == "2");
              },
              "{TIMEOUT}",
              [&] {
                EXPECT_EQ(stage.shown("total2"), "11,0000");
                // The minimum shown is that of warehouse 2, so the refresh has also kept the
                // highlight where it was.
                EXPECT_EQ(stage.shown("stock_min"), "7,0000");
              },
              "{ESC}"},
             [&] { a_exist(s, {"A1"}); });
}

TEST_P(StockEnquiry, AStockOfNineDigitsIsShownWhole) {
  // A negative reserve lowers the total: 123.456.789,50 - 0,25 = 123.456.789,25.
  add_stock({"A1"}, "4", {exist.stock = 123456789.5_d, exist.stock_rese = -0.25_d});
  // The forecast of A1 is 17 + 0,5 + 123.456.789,25, and A2 adds 4 to the pattern's.
  for (const auto& [code, forecast] :
       {std::pair{"A1", "123.456.806,7500"}, {"A*", "123.456.810,7500"}}) {
    stage.play({[&] {
                  EXPECT_THAT(stage.rows("existencias"),
                              Contains("4|123.456.789,2500|123.456.789,5000|-0,2500|0,0000|"
                                       "123.456.789,2500"));
                  EXPECT_EQ(stage.shown("total5"), forecast);
                  // Comparing texts is not enough here, since a figure can be right and still not
                  // fit its column or box.
                  for (const char* item :
                       {"existencias", "total1", "total2", "total3", "total4", "total5"}) {
                    EXPECT_FALSE(stage.clipped(item)) << code << ' ' << item;
                  }
                },
                "{ESC}"},
               [&, code = code] { a_exist(s, {code}); });
  }
}

INSTANTIATE_TEST_SUITE_P(, StockEnquiry, kEitherMode, mode_name);

struct ServerStockEnquiry : testing::Test, MirroredBooks {};

TEST_F(ServerStockEnquiry, AFailedRefreshKeepsAPatternsRowsAndEmptiesAnArticles) {
  Stage stage;
  s.desktop = &stage.desktop;
  server.books().insert(exist, {exist.empresa = "0001", exist.raiz = "A1", exist.stock = 1});
  const std::tuple<const char*, std::size_t, const char*> cases[] = {
      {"A*", 1, "Error trayendo existencias del servidor SQL"},
      {"A1", 0, "Error trayendo registros de existencia del servidor SQL"},
  };
  for (const auto& [code, rows, message] : cases) {
    // The failure set by the case before is cleared, so that the window can open and load its row.
    wire.reset();
    const Messages said =
        stage.play({[&] { wire.fail_on(""); }, "{TIMEOUT}",
                    [&] { EXPECT_EQ(stage.rows("existencias").size(), rows); }, "{ESC}"},
                   [&] { a_exist(s, {code}); });
    EXPECT_THAT(said, ElementsAre(message));
  }
}

}  // namespace
}  // namespace compras::test
