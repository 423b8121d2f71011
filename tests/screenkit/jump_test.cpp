/*
 * Checks that salto runs a registered program by name, hands its results to the caller and puts
 * the session's fields back, and that a refused jump yields no results.
 */
#include "screenkit/jump.h"

#include <gmock/gmock.h>

#include "context/programs.h"
#include "platform/ui/desktop.h"
#include "support/books.h"
#include "support/noted_screen.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using testing::ElementsAre;

struct Jump : testing::Test, Books {
  Jump() {
    s.desktop = &stage.desktop;
    s.programs = &programs;
    s.sys_prog = "ENTRADAS";
    // A program that changes what a program may change, and answers a new document's number.
    programs.add({.name = "CM_DOC", .run = [](Session& s, const Values& given) {
                    // Each value set here differs from the one expected after the return, such as
                    // "0002" against "0001", so a field left unrestored fails the test.
                    s.sys_prog = "CM_DOC";
                    s.empresa_actual = "0002";
                    s.der_bajas = false;
                    s.sy_dfto = "P";
                    return Values{argument<std::string>(given, 0), Int{41}};
                  }});
  }

  Stage stage;
  Programs programs;
  NotedScreen screen;
};

TEST_F(Jump, TheProgramsResultComesBackAndTheCallersStateIsPutBack) {
  // The lower-case name must still find CM_DOC.
  const auto results = salto(s, screen, "cm_doc", {"B"});
  ASSERT_TRUE(results);
  EXPECT_THAT(*results, ElementsAre("B", Int{41}));
  EXPECT_EQ(screen.asked, "cambiar vuelta ");
  EXPECT_EQ(s.sys_prog, "ENTRADAS");
  EXPECT_EQ(s.empresa_actual, "0001");
  EXPECT_TRUE(s.der_bajas);
  EXPECT_EQ(s.sy_dfto, "E");
  EXPECT_EQ(s.anidamiento, 0);
}

TEST_F(Jump, NoJumpWhileTheRepostIsPendingNorToAProgramNotInstalled) {
  const Messages said = stage.play("", [&] { EXPECT_FALSE(salto(s, screen, "PROVEEDO ")); });
  // The message drops the name's trailing space, and the empty asked below shows that this refusal
  // comes before the screen is consulted.
  EXPECT_THAT(said, ElementsAre("El programa PROVEEDO no está instalado"));
  EXPECT_EQ(screen.asked, "");

  screen.settled = false;
  EXPECT_FALSE(salto(s, screen, "CM_DOC"));
  // An unsettled screen stops the jump at cambiar, so no vuelta follows.
  EXPECT_EQ(screen.asked, "cambiar ");
  EXPECT_EQ(s.sys_prog, "ENTRADAS");
}

}  // namespace
}  // namespace compras::test
