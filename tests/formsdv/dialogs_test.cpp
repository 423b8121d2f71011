/*
 * Plays scripted steps against the modal dialogs and checks what they show while open and what
 * they leave behind. The fixture joins a session to the stage's desktop, and its helper plays the
 * steps around the dialog's own blocking run, failing on a message. A step is either text with
 * keys or a callback, taken in order, so a callback sees the dialog as the keys before it left it.
 * Once the run returns, the tests read the answer from uRetVal, the dialog's controls, the
 * caller's own variables or a file.
 */
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "formsdv/base/plain_forms.h"
#include "formsdv/dialogs/image_dialog.h"
#include "formsdv/dialogs/list_dialogs.h"
#include "formsdv/dialogs/text_dialogs.h"
#include "formsdv/dialogs/value_dialogs.h"
#include "platform/os/atomic_file.h"
#include "support/books.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace forms;
using testing::ElementsAre;
using testing::IsEmpty;

struct Dialogs : testing::Test {
  Dialogs() { books.s.desktop = &stage.desktop; }

  /// Runs the dialog under the keys, which must raise no message.
  void run(Formodal& dialog, std::initializer_list<Stage::Step> keys) {
    EXPECT_THAT(stage.play(keys, [&] { dialog.run(); }), IsEmpty());
  }

  // Members are built from the top down: app takes books.s, so books must come before it. The
  // constructor leaves the session a pointer into stage, and stage, being declared first, is
  // destroyed last.
  Stage stage;
  Books books{Data::first_start};
  App app{books.s};
};

// Every text of a dialog is shown whole, in the window that it first opens in.
void expect_whole_texts(const Formodal& dialog) {
  // The search goes down through nested containers. It has to be called from a step while the
  // dialog is on screen: before or after that no child counts as visible, and the loop would check
  // nothing.
  for (const QWidget* widget : dialog.widget().findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    const auto* label = qobject_cast<const QLabel*>(widget);
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    int needed = 0;
    // A label that wraps may be narrower than its text, so its need stays 0. So does that of a
    // widget that is neither label nor button, which is why the failure text below can take one of
    // the two pointers for granted.
    if (label && !label->wordWrap()) needed = label->sizeHint().width();
    if (button && !button->text().isEmpty()) {
      // The style's least width for a push button is no text of its own.
      const QString text = button->text().remove('&');
      // The ampersand marks the shortcut letter and is not drawn, so it is taken out before
      // measuring. A text 40 wide with an icon 16 wide needs 40 + 8 + 16 + 4 = 68; without the
      // icon, 48.
      needed = button->fontMetrics().horizontalAdvance(text) + 8 +
               (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    }
    EXPECT_LE(needed, widget->width())
        << dialog.name() << "." << widget->objectName().toStdString() << ": "
        << (label ? label->text() : button->text()).toStdString();
  }
}

TEST_F(Dialogs, EachOpensWithItsTextsWholeAndAcceptsOrCancels) {
  const ScratchFolder folder;
  std::vector<std::string> available{"Uno", "Dos"};
  std::vector<std::string> chosen;
  FrmBase owner(app);
  Label& placed = owner.add<Label>("Label1", {40, 50, 120}, "Etiqueta");
  // Factories, not dialogs, because the loop below needs a fresh dialog for accepting and another
  // for cancelling. They capture the folder, the owner, its label and both lists by reference, so
  // those are declared first and outlive the dialogs.
  const std::vector<std::function<std::unique_ptr<Formodal>()>> dialogs = {
      [&] { return std::make_unique<FrmDaError>(app); },
      [&] { return std::make_unique<FrmDaLiteral>(app, "Literal", "Teclee el texto"); },
      [&] { return std::make_unique<FrmDaCopiaMenu>(app); },
      [&] {
        return std::make_unique<FrmTipoListado>(app, std::vector<Values>{{"Resumido", 1}});
      },
      [&] { return std::make_unique<FrmDaPosicion>(placed); },
      [&] { return std::make_unique<FrmDaHora>(app); },
      [&] { return FrmDaImg::create(app, folder.path() / "no_esta.jpg"); },
      [&] { return std::make_unique<FrmDaMover>(app, available, chosen); },
      [&] { return std::make_unique<FrmDaFechas>(app); },
      [&] { return std::make_unique<FrmDaCodigo>(app, folder.path() / "codigo.prg"); },
      [&] {
        return std::make_unique<FrmDaLista>(app, std::vector<Values>{{"Uno"}, {"Dos"}});
      },
      [&] { return std::make_unique<FrmDa3D>(app); },
  };
  for (const auto& make : dialogs) {
    for (const char* key : {"{CTRL+ENTER}", "{ESC}"}) {
      const auto dialog = make();
      // The callback comes before the key, so the texts are measured in the window as it first
      // opened and not after it has closed.
      run(*dialog, {[&] { expect_whole_texts(*dialog); }, key});
      EXPECT_FALSE(dialog->shown()) << dialog->name();
    }
  }
}

TEST_F(Dialogs, AcceptingIsTrueAndCancellingFalseButTheMenuCopyAnswersNumbers) {
  FrmDaFechas dates(app);
  run(dates, {"{ENTER}"});
  EXPECT_EQ(dates.uRetVal, Value(true));
  // Only Enter was pressed, so these are the dates that the dialog proposes: from the first day of
  // 1985 until today.
  EXPECT_EQ(dates.txtFechaD.value(), Value(Date(1985, 1, 1)));
  EXPECT_EQ(dates.txtFechaH.value(), Value(Date::today()));
  FrmDaFechas cancelled(app);
  run(cancelled, {"{ESC}"});
  EXPECT_EQ(cancelled.uRetVal, Value(false));

  FrmDaCopiaMenu copy(app);
  // The number is there before the dialog runs, so cancelling only has to leave it at 0, and
  // accepting turns it into 1. Both are Int values and not the booleans that the dates dialog
  // answers.
  EXPECT_EQ(copy.uRetVal, Value(Int{0}));
  // The 7 goes to txtNoMenu without a click, so that field has the focus at the start. Tab leaves
  // it before Enter accepts.
  run(copy, {"7{TAB}{ENTER}"});
  EXPECT_EQ(copy.uRetVal, Value(Int{1}));
  EXPECT_EQ(copy.txtNoMenu.value(), Value(Int{7}));
  EXPECT_EQ(copy.chkCenas.value(), Value(true));
  FrmDaCopiaMenu not_copied(app);
  run(not_copied, {"{ESC}"});
  EXPECT_EQ(not_copied.uRetVal, Value(Int{0}));
}

TEST_F(Dialogs, ATextGivenByCodeWidensTheLiteralDialog) {
  FrmDaLiteral dialog(app);
  // The text is set before the dialog runs. Its 50 characters widen the box to 330 and the dialog
  // to 360, whereas the same length typed below leaves the box at 300.
  dialog.Txtboxbase1.set_value(std::string(50, 'x'));
  run(dialog, {[&] {
                 EXPECT_EQ(dialog.Txtboxbase1.bounds().width, 330);
                 EXPECT_EQ(dialog.bounds().width, 360);
               },
               "{ENTER}"});

  FrmDaLiteral typed(app);
  // Tab leaves the box before the width is read, so the typed text has been taken by then. It is
  // still answered whole, though the box did not grow.
  run(typed, {"{END}" + std::string(50, 'y') + "{TAB}",
              [&] { EXPECT_EQ(typed.Txtboxbase1.bounds().width, 300); }, "{ENTER}"});
  EXPECT_EQ(typed.text(), std::string(50, 'y'));
}

TEST_F(Dialogs, ThePositionDialogMovesTheControlAndCancellingPutsItBack) {
  FrmBase owner(app);
  Label& label = owner.add<Label>("Label1", {40, 50, 120}, "Etiqueta");
  // The label was added with no height of its own, so the height that it got is read here and used
  // in the comparisons below.
  const Rect entry = label.bounds();
  // Home and Shift+End select the old number so that the new one replaces it, and Tab leaves the
  // spinner. For SpnbaseTop and 7 this gives {CLICK SpnbaseTop}{HOME}{SHIFT+END}7{TAB}.
  const auto type = [](const char* spinner, const char* value) {
    return std::string("{CLICK ") + spinner + "}{HOME}{SHIFT+END}" + value + "{TAB}";
  };

  FrmDaPosicion moved(label);
  run(moved, {type("SpnbaseTop", "7"), type("SpnbaseHeight", "15"),
              [&] {
                // The label moves while the dialog is still open. The top of 7 is taken, but the
                // height of 15 is not and the old one stays; 21, typed next, is taken.
                EXPECT_EQ(label.bounds(), (Rect{40, 7, 120, entry.height}));
              },
              type("SpnbaseHeight", "21"), type("SpnbaseWidth", "300"), type("SpnbaseLeft", "0"),
              [&] {
                EXPECT_EQ(label.bounds(), (Rect{0, 7, 300, 21}));
              },
              "{ESC}"});
  // Escape undoes the four changes together, although the label had already taken them.
  EXPECT_EQ(label.bounds(), entry);

  FrmDaPosicion kept(label);
  run(kept, {type("SpnbaseWidth", "200"), "{ENTER}"});
  EXPECT_EQ(label.bounds(), (Rect{40, 50, 200, entry.height}));

  // A size that the control would not keep is not shown as if it were.
  FrmDaPosicion refused(label);
  run(refused, {type("SpnbaseHeight", "0"), type("SpnbaseWidth", "7"),
                [&] {
                  // Both spinners go back to what the label really has: its first height, and the
                  // 200 that the dialog before this one left.
                  EXPECT_EQ(stage.shown("SpnbaseHeight"), std::to_string(entry.height));
                  EXPECT_EQ(stage.shown("SpnbaseWidth"), "200");
                },
                "{ENTER}"});
  EXPECT_EQ(label.bounds(), (Rect{40, 50, 200, entry.height}));

  // A control wider than the spinners usually go, as the supplier form is, shows its own width.
  label.set_bounds({40, 50, 888, entry.height});
  FrmDaPosicion wide(label);
  run(wide, {[&] { EXPECT_EQ(stage.shown("SpnbaseWidth"), "888"); }, type("SpnbaseTop", "60"),
             "{ENTER}"});
  // Only the top was typed. Accepting must not cut the width of 888 down to the spinner's usual
  // limit.
  EXPECT_EQ(label.bounds(), (Rect{40, 60, 888, entry.height}));
}

TEST_F(Dialogs, TheListShowsOneItemARowAndTheSecondOfTwoColumnsIsItsValue) {
  // With three columns the list still shows the first one alone, one row for each item, and the
  // other two values do not appear as rows.
  FrmDaLista one(app, {{"Uno", 1, 2}, {"Dos", 3, 4}});
  run(one, {[&] { EXPECT_THAT(stage.rows("lstMatriz"), ElementsAre("Uno", "Dos")); }, "{DOWN}",
            "{ENTER}"});
  EXPECT_EQ(one.lstMatriz.text(), "Dos");

  FrmDaLista two(app, {{"Uno", "A"}, {"Dos", "B"}});
  // Down moves from the first row to the second, so the value is the second column of that row, B,
  // and not the Dos that is shown.
  run(two, {"{DOWN}{ENTER}"});
  EXPECT_EQ(two.uRetVal, Value(true));
  EXPECT_EQ(two.lstMatriz.value(), Value("B"));

  // The list follows the size of its dialog even after it has closed: 500 less 20 is 480.
  two.set_bounds({0, 0, 500, 300});
  EXPECT_EQ(two.lstMatriz.bounds().width, 480);
}

TEST_F(Dialogs, TheCodeDialogWritesItsFileOnlyWhenAccepted) {
  const ScratchFolder folder;
  const auto file = folder.path() / "usuario.prg";
  FrmDaCodigo fresh(app, file);
  // The file does not exist yet, so the editor opens empty, and accepting creates it.
  run(fresh,
      {[&] { EXPECT_EQ(fresh.edtCodigoUsu.value(), Value("")); }, "return 1", "{CTRL+ENTER}"});
  EXPECT_EQ(read_file(file), "return 1");

  // This dialog is made after the first one has written the file, so it opens with that text. What
  // is typed after it is dropped by Escape, and the file stays as it was.
  FrmDaCodigo cancelled(app, file);
  run(cancelled, {[&] { EXPECT_EQ(cancelled.edtCodigoUsu.value(), Value("return 1")); },
                  "{END}; otra", "{ESC}"});
  EXPECT_EQ(read_file(file), "return 1");
}

TEST_F(Dialogs, TheImageDialogNeedsAFileAndShowsThePathOfOneThatExists) {
  // An empty path gives no dialog at all, so a caller has to check for null. The path of a file
  // that does not exist does give one, with Imagen.jpg as its label in place of the path.
  EXPECT_EQ(FrmDaImg::create(app, ""), nullptr);
  const ScratchFolder folder;
  const auto missing = FrmDaImg::create(app, folder.path() / "foto.jpg");
  EXPECT_EQ(missing->Etqdialog1.caption(), "Imagen.jpg");
}

// A form whose memo is a variable.
struct Memo : FrmBase {
  using FrmBase::FrmBase;
  // Answers for one source and returns nothing for other names. Both functions of the binding hold
  // this form's address, so the form must outlive a dialog that edits through it.
  std::optional<Binding> resolve(std::string_view ctrlsource) override {
    if (ctrlsource != "notas.memo") return std::nullopt;
    return Binding{[this] { return Value(memo); },
                   [this](const Value& v) { memo = as<std::string>(v); }};
  }
  std::string memo = "Primera";
};

// Ctrl+End puts the typed text after what is there. The memo goes from Primera to Primera mas with
// Escape, and to Primera mas mas with Ctrl+Enter, so both ways of closing keep the change.
TEST_F(Dialogs, TheMemoIsEditedInPlaceWhicheverButtonCloses) {
  Memo owner(app);
  for (const char* key : {"{ESC}", "{CTRL+ENTER}"}) {
    FrmDaMemo dialog(owner, "notas.memo");
    run(dialog, {"{CTRL+END} mas", key});
  }
  EXPECT_EQ(owner.memo, "Primera mas mas");
}

TEST_F(Dialogs, TheMoverChangesTheCallersLists) {
  std::vector<std::string> available{"Uno", "Dos", "Tres"};
  std::vector<std::string> chosen;
  // The dialog works on the caller's two vectors, so they must outlive it. Down selects Dos, and
  // cmdPoner takes it out of the first list and puts it in the second.
  FrmDaMover dialog(app, available, chosen);
  run(dialog, {"{DOWN}{CLICK cmdPoner}{CLICK aceptar}"});
  EXPECT_THAT(available, ElementsAre("Uno", "Tres"));
  EXPECT_THAT(chosen, ElementsAre("Dos"));
}

}  // namespace
}  // namespace compras::test
