/*
 * Drives lists by keyboard and mouse and checks which row is current, which rows are shown and how
 * many are fetched. Sources come in two kinds: one computes pages on request out of a range far
 * too long to load, the other hands over a small vector of rows. The scripts mix keys with actions
 * that run between them, so a test can change the data or look at the list while its window is
 * open.
 */
#include <gmock/gmock.h>

#include "platform/ui/dialogs.h"
#include "platform/ui/window.h"
#include "support/stage.h"

namespace compras::ui {
namespace {

using From = PageRequest::From;

/// The numbers from 1 to a thousand million, opening on `start`.
ListSource numbers(Int start, Int& fetched) {
  constexpr Int kLast = 1'000'000'000;
  // The counter is held by reference and must outlive the source. The start is copied.
  return [start, &fetched](const PageRequest& request) {
    const Int step = request.backwards() ? -1 : 1;
    // A page that continues from a key begins one step past it, so the key's own row is not
    // repeated: backwards from 5000 gives 4999, 4998 and so on.
    Int at = request.from == From::start   ? start
             : request.from == From::first ? 1
             : request.from == From::last  ? kLast
                                           : as<Int>(request.key[0]) + step;
    ListRows page;
    // Stops at either end of the range, giving a short or empty page there. A start beyond kLast
    // gives an empty first page.
    for (; at >= 1 && at <= kLast && std::ssize(page) < request.count; at += step, ++fetched) {
      page.push_back({{at}, {at}});
    }
    return page;
  };
}

std::string repeated(std::string_view keys, int times) {
  std::string script;
  while (times-- > 0) script += keys;
  return script;
}

TEST(List, FetchesPagesInBothDirectionsAndEveryClosingChooses) {
  // Moves at the ends go nowhere: Home then Up stays on 1, and End, Down, Up gives 999,999,999. Up
  // 150 times from 5000 reaches 4850, and Down makes it 4851. Esc chooses the current row too. A
  // start of 2,000,000,000 finds no row, which the test counts as 0.
  const struct {
    Int start;
    std::string script;
    Int chosen;
  } cases[] = {
      {5000, "{ESC}", 5000},
      {5000, repeated("{DOWN}", 150) + "{ENTER}", 5150},
      {5000, repeated("{UP}", 150) + "{DOWN}{ENTER}", 4851},
      {5000, "{PGDN}{PGUP}{PGUP}{PGDN}{ENTER}", 5000},
      {5000, "{HOME}{UP}{ENTER}", 1},
      {5000, "{END}{DOWN}{UP}{ENTER}", 999'999'999},
      {2'000'000'000, "{UP}{DOWN}{ENTER}", 0},
  };
  test::Stage stage;
  for (const auto& [start, script, chosen] : cases) {
    Int fetched = 0;
    std::optional<ListRow> row;
    stage.play(script, [&, start = start] {
      row = browse(stage.desktop, "NUMEROS", {{"N", "9999999999"}}, numbers(start, fetched));
    });
    EXPECT_EQ(row ? as<Int>(row->cells[0]) : 0, chosen) << script.substr(0, 30);
    // Jumping to the end or walking 150 rows must cost a few pages, not a pass over the whole
    // range.
    EXPECT_LE(fetched, 300);
  }
}

TEST(List, TellsOfTheUsersMovesOnlyAndKeepsItsPlaceWhenAskedTo) {
  test::Stage stage;
  Window window(stage.desktop);
  // Changed by the script while the window is open. The source returns a fresh copy, so a change
  // shows once F5 reloads the list.
  ListRows rows{{{"a", 1.5_d}}, {{"b", 2}}, {{"c", 3}}};
  std::string field;
  std::string visited;
  const auto current_is = [&](std::string text) {
    return [&, text] { EXPECT_EQ(as<std::string>(window.current_row("list")->cells[0]), text); };
  };
  stage.play(
      {"{TAB}{CLICK list}{DOWN}", [&] { rows[0].cells[1] = 9; }, "{F5}", current_is("b"),
       [&] { EXPECT_THAT(stage.rows("list"), testing::ElementsAre("a|9,00", "b|2,00", "c|3,00")); },
       [&] { rows.resize(1); }, "{F5}", current_is("a"), "{ESC}"},
      [&] {
        window.run({
            .body =
                Column{Field{"field", field},
                       List{.name = "list",
                            .columns = {{"Texto"}, {"Importe", "999.99"}},
                            .source = source_of([&] { return rows; }),
                            .on_row = [&](auto& row) { visited += as<std::string>(row.cells[0]); },
                            .tab_stop = false}},
            .keys = {{"F5", [&] { window.reload("list", Window::Position::kept); }}},
        });
      });
  // One a and one b: when the rows shrink to one, the reload moves the current row from b back to
  // a, and that move is not reported.
  EXPECT_EQ(visited, "ab");
}

TEST(List, ShowsTheRowsAboveTheOneItOpensOn) {
  test::Stage stage;
  Window window(stage.desktop);
  const ListRows rows{{{"a"}}, {{"b"}}, {{"c"}}};
  std::string field;
  // The source is told to open on index 2, counted from zero, which is "c". The two rows before it
  // must be on view as well.
  stage.play({[&] {
                EXPECT_THAT(stage.rows("list"), testing::ElementsAre("a", "b", "c"));
                EXPECT_EQ(as<std::string>(window.current_row("list")->cells[0]), "c");
              },
              "{ESC}"},
             [&] {
               window.run({.body = Column{Field{"field", field},
                                          List{.name = "list",
                                               .columns = {{"Texto"}},
                                               .source = source_of([&] { return rows; }, 2)}}});
             });
}

}  // namespace
}  // namespace compras::ui
