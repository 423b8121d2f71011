/*
 * Runs toolkit windows under scripted keys and clicks and checks what gets stored, where the focus
 * goes and in which order the callbacks fire. The fixture keeps one stage and one window; a test
 * describes a form, run() plays the script while the window is open, and how it closed is left in
 * ending. Callbacks append to a shared log, so an exact comparison of the log also proves what did
 * not run.
 */
#include "platform/ui/window.h"

#include <gmock/gmock.h>

#include "platform/ui/dialogs.h"
#include "support/stage.h"

namespace compras::ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct WindowTest : testing::Test {
  // Returns an action that holds its own copy of the text and writes it to the log when it runs,
  // not when it is made.
  Action note(std::string what) {
    return [this, what] { log.push_back(what); };
  }

  /// A field that notes "a>" when it is entered and "a<" when it is left.
  Field noting(std::string name, std::string& variable) {
    return {.name = name, .value = variable, .when = note(name + ">"), .valid = note(name + "<")};
  }

  test::Messages run(std::initializer_list<test::Stage::Step> script, const Form& form) {
    return stage.play(script, [&] { ending = window.run(form); });
  }

  Action focus_is(std::string name) {
    return [this, name] { EXPECT_EQ(stage.focused(), name); };
  }

  // Declared before the window, whose initializer uses its desktop; members are built in this
  // order.
  test::Stage stage;
  Window window{stage.desktop};
  Ending ending;
  std::vector<std::string> log;
  std::string a, b, c;
};

TEST_F(WindowTest, TypingReplacesTheContentAndFollowsThePicture) {
  std::string code = "OLD";
  Int number = 7;
  Decimal price = 1.23456_d;
  Decimal rate = 1.23456_d;
  Date date;
  bool flag = false;
  Int mode = 1;
  // Read field by field: the X picture cuts "añoxyz" to four characters in capitals; the x in
  // "1x2" is dropped, leaving 12; 1234,567 is rounded to 1234.57; the second Tab just passes
  // through rate. Later a space sets the flag, Down moves to option 2, and Enter breaks the line
  // in the memo instead of leaving it. The output is computed anew from number and takes no focus.
  run({"añoxyz{TAB}1x2{ENTER}1234,567{TAB}{TAB}150126{TAB} {TAB}{DOWN}{TAB}uno{ENTER}dos",
       [&] {
         EXPECT_EQ(stage.shown("price"), "1.234,57");
         EXPECT_EQ(stage.shown("twice"), "24");
         EXPECT_EQ(stage.shown("date"), "15/01/2026");
       },
       "{CLICK Aceptar}"},
      {.body = Column{
           Field{.name = "code", .value = code, .picture = "@!T XXXX"},
           Field{.name = "number", .value = number, .picture = "9999"},
           Output{.name = "twice", .value = [&] { return 2 * number; }},
           Field{.name = "price", .value = price, .picture = "9,999.99"},
           Field{.name = "rate", .value = rate, .picture = "9.99"},
           Field{.name = "date", .value = date, .picture = "@DE"},
           Field{.name = "flag", .value = flag},
           Options{.name = "mode", .value = mode, .captions = {"Uno", "Dos"}},
           Field{.name = "memo", .value = a, .rows = 3},
           ok_button(),
       }});
  EXPECT_EQ(code, "AÑOX");
  EXPECT_EQ(number, 12);
  EXPECT_EQ(price, 1234.57_d);
  EXPECT_EQ(rate, 1.23456_d) << "passing through a field must not round it";
  EXPECT_EQ(date, Date(2026, 1, 15));
  EXPECT_TRUE(flag);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(a, "uno\ndos");
  EXPECT_EQ(ending.button, "ok");
}

TEST_F(WindowTest, WhatCannotBeStoredKeepsTheFocusAndStopsHotKeysButNotEscape) {
  Decimal amount = 5;
  Date date(2026, 1, 1);
  // 1000 has one digit too many, so the focus stays and 99 replaces it. 31 February stops F2
  // before its action runs. Esc closes without trying to store the date, hence two messages and
  // not three.
  const auto said = run({"1000{TAB}", focus_is("amount"), "99{TAB}310226{F2}{ESC}"},
                        {.body = Row{Field{.name = "amount", .value = amount, .picture = "999.99"},
                                     Field{.name = "date", .value = date}},
                         .keys = {{"F2", note("saved")}, {"Esc", [&] { window.close(); }}}});
  EXPECT_THAT(said, ElementsAre("El número no es válido o no cabe en el campo", "Fecha no válida"));
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(amount, 99);
  EXPECT_EQ(date, Date(2026, 1, 1));
}

TEST_F(WindowTest, TriggersRunOnlyWhenTabbingForwardInTheDeclaredOrder) {
  // The first Tab goes from a through t to b. Shift+Tab and the click pass between the same fields
  // without running t. c is missing from the tab order and comes after the listed ones, and from
  // there Tab wraps round to a. Esc leaves a without calling its valid rule, so the log ends in
  // "a>".
  run({"{TAB}{SHIFT+TAB}{CLICK b}{TAB}{TAB}{ESC}"},
      {.body = Row{noting("b", b), noting("c", c), noting("a", a), Trigger{"t", note("t")}},
       .tab_order = {"a", "t", "b"}});
  EXPECT_THAT(log,
              ElementsAre("a>", "a<", "t", "b>", "b<", "a>", "a<", "b>", "b<", "c>", "c<", "a>"));
  EXPECT_EQ(ending.cause, Ending::Cause::escaped);
}

TEST_F(WindowTest, RulesRefuseSkipRedirectAndDisable) {
  std::string d;
  const Action check = [&] {
    if (a == "back") window.focus("a");
  };
  // "bad" is refused for Tab and click alike. "back" passes its rule, but the trigger then sends
  // the focus home. With "good", b is skipped by its when rule and c by being disabled, so Tab
  // lands on d. Disabling d while it has the focus moves the focus on to a, the one field still
  // open.
  run({"bad{TAB}", focus_is("a"), "{CLICK d}", focus_is("a"), "back{TAB}", focus_is("a"),
       "good{TAB}", focus_is("d"), "{CLICK b}", focus_is("d"), "{F5}", focus_is("a"), "{ESC}"},
      {.body = Row{Field{.name = "a", .value = a, .valid = [&] { return a != "bad"; }},
                   Trigger{"check", check},
                   Field{.name = "b", .value = b, .when = [] { return false; }},
                   Field{.name = "c", .value = c, .enabled = [&] { return a != "good"; }},
                   Field{.name = "d", .value = d}},
       .keys = {{"F5", [&] { window.enable("d", false); }}}});
  EXPECT_EQ(a, "good");
}

TEST_F(WindowTest, HotKeysToolbarAndMenuSeeWhatIsBeingTyped) {
  const Action save = [&] { log.push_back("saved " + a); };
  const Action valid = [&] {
    log.push_back(window.leaving() == Leaving::for_toolbar ? "to toolbar" : "elsewhere");
  };
  // The hot key and the menu store the text so far without running the valid rule; the toolbar
  // does run it, with leaving() telling why. Typing then goes on where it stopped: 1, 12, 123,
  // 1234. "Nunca" is a disabled entry and adds nothing. Alt+O presses the button whose caption
  // marks the o, a true departure from the field.
  run({"1{CTRL+F2}2{CLICK Para salvar}3{ALT+A}s", focus_is("a"),
       [&] { EXPECT_EQ(stage.status(), "Escriba"); }, "4{CLICK Salvar}{CLICK Nunca}{ALT+O}{ESC}"},
      {.frame = Frame::screen,
       .toolbar = {Button{.picture = "disco97.bmp", .status = "Para salvar", .action = save}},
       .body = Row{Field{.name = "a", .value = a, .status = "Escriba", .valid = valid},
                   Button{.caption = "T\\<otales", .action = note("totals")}},
       .keys = {{"Ctrl+F2", save}},
       .menu = {{"\\<Archivo", "", {{"\\<Salvar", "", save}, {"Nunca", "", save, false}}}}});
  EXPECT_THAT(log, ElementsAre("saved 1", "to toolbar", "saved 12", "saved 123", "saved 1234",
                               "elsewhere", "totals"));
}

TEST_F(WindowTest, KeysTypedAheadReachTheWindowThatIsOnTopInTheirTurn) {
  const Action ask_and_tell = [&] {
    log.push_back(ask(stage.desktop, "¿Seguro?", false, "int.bmp") ? "yes" : "no");
    stage.desktop.wait_window_nowait("Hecho");
  };
  const Action type_ahead = [&] {
    // Taken from the back: x goes into a, Tab runs the trigger, F2 meets the question and is lost,
    // s answers yes, y goes into b, and Tab and Enter press the button.
    for (const char* key : {"Enter", "Tab", "y", "s", "F2", "Tab", "x"}) stage.desktop.press(key);
  };
  const auto said = run({}, {.body = Row{Field{.name = "a", .value = a}, Trigger{"t", ask_and_tell},
                                         Field{.name = "b", .value = b}, ok_button()},
                             .keys = {{"F2", note("hot key under a dialog")}},
                             .on_start = type_ahead});
  EXPECT_THAT(said, ElementsAre("¿Seguro?", "Hecho"));
  EXPECT_THAT(log, ElementsAre("yes"));
  EXPECT_EQ(a + b, "xy");
}

TEST_F(WindowTest, AnErrorGoesToTheHandlerAndTheWindowCarriesOn) {
  stage.desktop.set_error_handler(
      [&](const std::exception& error) { log.push_back(error.what()); });
  const Action fail = [&] {
    // Throws just while a holds "1". The focus must stay on a after the error, so that the
    // corrected "2" gets past the trigger on the next Tab.
    if (a == "1") throw std::runtime_error("broken");
  };
  run({"1{TAB}", focus_is("a"), "{BACKSPACE}2{TAB}", focus_is("b"), "{ESC}"},
      {.body = Row{Field{.name = "a", .value = a}, Trigger{"t", fail}, Field{"b", b}}});
  EXPECT_THAT(log, ElementsAre("broken"));
}

TEST_F(WindowTest, QuittingUnwindsEveryWindow) {
  const Action nested = [&] {
    Window(stage.desktop).run({.body = Button{.caption = "Fin", .action = [] {
                                                throw QuitApplication{};
                                              }}});
    log.push_back("went on");
  };
  // Played directly rather than through run(), so that EXPECT_THROW surrounds window.run itself.
  // Enter presses the button of the inner window, and the exception has to cross both windows.
  stage.play("{F2}{ENTER}", [&] {
    EXPECT_THROW(window.run({.body = ok_button(), .keys = {{"F2", nested}}}), QuitApplication);
  });
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(WindowTest, TimesOut) {
  // No keys are played, so the timeout is what ends the window.
  run({}, {.body = ok_button(), .timeout = std::chrono::milliseconds(1)});
  EXPECT_EQ(ending.cause, Ending::Cause::timed_out);
}

}  // namespace
}  // namespace compras::ui
