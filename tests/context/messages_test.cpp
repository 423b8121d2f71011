/*
 * Checks how messages reach the person at the desktop: collected findings, errors, questions and
 * the work window. The tests play a script on a Stage, whose play returns the texts shown in
 * order, and look for live labels in the main window. The session must have its desktop set first,
 * which the fixture's constructor does.
 */
#include "context/messages.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>

#include "platform/ui/qt/shell.h"
#include "support/stage.h"

namespace compras {
namespace {

using testing::ElementsAre;

struct MessagesTest : testing::Test {
  MessagesTest() { s.desktop = &stage.desktop; }

  // Finds only labels that still exist, by object name, so an ended window counts as none.
  QList<QLabel*> on_screen(const char* name) {
    return stage.desktop.shell().main_window().findChildren<QLabel*>(name);
  }

  test::Stage stage;
  std::unique_ptr<Database> db = Database::open_private({});
  Session s{*db};
};

// The first server error sets the flag to -1, but a code already there, such as -7, is kept.
// Showing the findings joins them with " / " and empties the list.
TEST_F(MessagesTest, FindingsAreCollectedAndAServerErrorIsFlaggedOnce) {
  mete_err(s, "uno");
  EXPECT_EQ(s.sys_bd_error, 0);
  mete_err(s, "dos", Finding::server_error);
  EXPECT_EQ(s.sys_bd_error, -1);
  s.sys_bd_error = -7;
  mete_err(s, "tres", Finding::server_error);
  EXPECT_EQ(s.sys_bd_error, -7);
  EXPECT_THAT(stage.play("", [&] { show_findings(s, Wait::no); }), ElementsAre("uno / dos / tres"));
  EXPECT_EQ(s.m_error, "");
  EXPECT_EQ(on_screen("toast").size(), 1);
}

// An error raised inside is held back until the transaction ends, hence "inside" before "after". A
// question cannot be held back because its answer is needed at once, so it throws.
TEST_F(MessagesTest, NoTransactionWaitsForAPerson) {
  const auto said = stage.play("", [&] {
    s.db.transact([&] {
      f_error(s, "after");
      stage.desktop.announce("inside");
      EXPECT_THROW(confirma(s, "¿Seguir?"), std::logic_error);
    });
  });
  EXPECT_THAT(said, ElementsAre("inside", "after"));
}

TEST_F(MessagesTest, OverADataFormAMessageIsABoxEvenWithoutWaiting) {
  for (const bool data_form : {true, false}) {
    QDialog form(&stage.desktop.shell().main_window());
    if (data_form) form.setProperty("ctablaprincipal", "");
    const auto tell = [&] {
      f_error(s, "Mal", Wait::no);
      // With the property set there must be no toast, and without it there must be one.
      EXPECT_EQ(form.findChildren<QLabel*>("toast").isEmpty(), data_form);
    };
    EXPECT_THAT(stage.play({tell, "{ESC}"}, [&] { form.exec(); }), ElementsAre("Mal"));
  }
}

TEST_F(MessagesTest, AQuestionIsAnsweredByItsButtonsAndTheirKeys) {
  const std::tuple<Answer, const char*, bool> cases[] = {
      {Answer::si, "{ENTER}", true},     {Answer::no, "{ENTER}", false},
      {Answer::si, "{ESC}", false},      {Answer::no, "s", true},
      {Answer::si, "{ALT+N}", false},    {Answer::no, "{LEFT} ", true},
      {Answer::no, "x{CLICK Si}", true},
  };
  for (const auto& each : cases) {
    const auto& [initial, script, expected] = each;
    // Starts as the opposite, so an answer that is never assigned fails the case.
    bool answer = !expected;
    stage.play(script, [&] { answer = confirma(s, "¿Borrar la linea?", std::get<0>(each)); });
    EXPECT_EQ(answer, expected) << script;
  }
  EXPECT_THAT(stage.play("a", [&] { aviso(s, "Ojo"); }), ElementsAre("Ojo"));
}

TEST_F(MessagesTest, ThereIsOneWorkWindowUntilItIsEnded) {
  espera(s, "Uno");
  espera(s, "Dos");
  ASSERT_EQ(on_screen("espera").size(), 1);
  EXPECT_EQ(on_screen("espera").first()->text(), "Dos");
  EXPECT_EQ(stage.status(), "Dos");
  fin_espe(s);
  // Ending twice is allowed: the second call finds no window and changes nothing.
  fin_espe(s);
  EXPECT_TRUE(on_screen("espera").isEmpty());
  EXPECT_EQ(stage.status(), "");
}

}  // namespace
}  // namespace compras
