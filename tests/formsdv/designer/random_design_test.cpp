// A user who designs at random: right clicks anywhere on the three forms and on any of their
// objects, any bar of whichever menu opens, any answer to the windows that follow, and drags. After
// each action the form opens again for its designer and for another user, and the books are as
// they were. A run plays two seeds; DESIGN_SEED=n plays that one.

#include <fmt/core.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "designer_fixture.h"
#include "platform/values/text.h"
#include "schema/all_tables.h"
#include "support/books_checker.h"

namespace compras::test {
namespace {

using testing::IsEmpty;

/// A form that the designer offers.
struct Designed {
  std::string choose;  ///< The keys that choose the user's own table of it in the designer.
  std::string program;
  std::string record;  ///< What it opens on.
};

const Designed kForms[] = {
    {"{ENTER}", "PROVEEDO", "P1"},
    {"{DOWN}{DOWN}{ENTER}", "ARTICULO", "A1"},
    {"{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", "FPAGO", "30"},
};

/// What the user can see of the form: its window's size and the objects shown on it.
struct Sight {
  std::string window;
  QSize size;
  std::vector<std::string> shown;
  std::vector<std::string> movable;
};

// Whatever a user might type into a caption, a position, a mask, some code or a data source.
const char* const kTyped[] = {"Nuevo",
                              "123",
                              "0",
                              "-5",
                              "99999",
                              "@!",
                              "messagebox(1)",
                              "proveedo.nombre",
                              "proveedo.codigo",
                              "proveedo.empresa",
                              "articulo.talla",
                              "fpago.numero",
                              "linpago.linea",
                              "nada.nada",
                              ""};

// What tells apart the stored rows of the three forms' tables.
const char* const kKeys[] = {"proveedo.empresa", "proveedo.codigo", "articulo.empresa",
                             "articulo.raiz",    "articulo.talla",  "articulo.color",
                             "fpago.empresa",    "fpago.numero",    "linpago.empresa",
                             "linpago.numero",   "linpago.linea"};

const char* const kAnswers[] = {"Aceptar", "OK", "Cancelar", "Cancel", "Cerrar", "Sí", "No"};

class RandomDesigner {
 public:
  RandomDesigner(SupplierDesign& t, unsigned seed) : t_(t), random_(seed) {}

  void design(const Designed& form, int actions) {
    Sight sight = reopen(form);
    for (int action = 0; action < actions; ++action) {
      play_one(form, sight);
      sight = reopen(form);
      if (testing::Test::HasFailure()) return;
    }
  }

 private:
  int pick(std::size_t count) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_);
  }
  bool chance(int per_cent) { return pick(100) < per_cent; }

  void play_one(const Designed& form, const Sight& sight) {
    std::vector<Stage::Step> steps{form.choose, [&] { designed_ = &t_.form().widget(); }};
    const int kind = pick(10);
    if (kind < 2 && !sight.movable.empty()) {
      const std::string& dragged = sight.movable[pick(sight.movable.size())];
      steps.emplace_back(
          fmt::format("{{DRAG {} @{},{}}}", dragged, pick(161) - 80, pick(121) - 60));
    } else {
      const bool anywhere = kind < 6 || sight.shown.empty();
      steps.emplace_back(anywhere ? fmt::format("{{RCLICK {} @{},{}}}", sight.window,
                                                pick(sight.size.width()), pick(sight.size.height()))
                                  : "{RCLICK " + sight.shown[pick(sight.shown.size())] + "}");
      // A bar, perhaps of a submenu, and the windows that it opens one inside the other.
      for (int k = 0; k < 2; ++k) steps.emplace_back([this] { choose_bar(); });
      for (int k = 0; k < 8; ++k) steps.emplace_back([this, k] { answer(k >= 5); });
    }
    steps.emplace_back("{ESC}");
    log_ += steps_text(steps) + "\n";
    SCOPED_TRACE(log_);
    t_.stage.play(steps, [&] { t_.programs.find("DISENO")->run(t_.s, {}); });
  }

  static std::string steps_text(const std::vector<Stage::Step>& steps) {
    std::string text;
    for (const Stage::Step& step : steps) {
      if (const auto* keys = std::get_if<std::string>(&step)) text += *keys;
    }
    return text;
  }

  void choose_bar() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QList<QAction*> bars = menu->actions();
    bars.removeIf([](const QAction* bar) { return bar->isSeparator() || !bar->isEnabled(); });
    if (bars.isEmpty()) return static_cast<void>(menu->close());
    QAction* bar = bars[pick(bars.size())];
    log_ += "  " + bar->text().toStdString() + "\n";
    menu->setActiveAction(bar);
    QTest::keyClick(menu, Qt::Key_Return);
  }

  // Types something, perhaps, into the window on top, and presses one of its buttons. A window
  // without such buttons is left with Escape.
  void answer(bool closing) {
    if (QWidget* popup = QApplication::activePopupWidget())
      return static_cast<void>(popup->close());
    QWidget* top = QApplication::activeModalWidget();
    if (!top || top == designed_) return;
    QWidget* focus = top->focusWidget();
    const bool list =
        qobject_cast<QAbstractItemView*>(focus) && !qobject_cast<QTableWidget*>(focus);
    if (list && !closing) {
      for (int down = pick(14); down > 0; --down) QTest::keyClick(focus, Qt::Key_Down);
    } else if (!closing && focus && chance(60)) {
      const std::string typed = kTyped[pick(std::size(kTyped))];
      log_ += "  escribe «" + typed + "»\n";
      if (qobject_cast<QTableWidget*>(focus)) QTest::keyClick(focus, Qt::Key_F2);
      if (QWidget* editor = top->focusWidget()) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromStdString(typed));
        if (qobject_cast<QTableWidget*>(focus)) QTest::keyClick(editor, Qt::Key_Return);
      }
    }
    QList<QAbstractButton*> buttons = top->findChildren<QAbstractButton*>();
    buttons.removeIf([&](const QAbstractButton* button) {
      const QString text = button->text().remove('&');
      const bool answers =
          std::ranges::any_of(kAnswers, [&](const char* each) { return text == each; });
      const bool leaves =
          text == "Cancelar" || text == "Cancel" || text == "Cerrar" || text == "No";
      return !button->isVisible() || !button->isEnabled() || !answers || (closing && !leaves);
    });
    if (buttons.isEmpty()) return QTest::keyClick(top, Qt::Key_Escape);
    // Mostly what goes on, so that the actions get to their end.
    const auto goes_on = std::ranges::find_if(buttons, [](const QAbstractButton* button) {
      const QString text = button->text().remove('&');
      return text == "Aceptar" || text == "OK" || text == "Sí";
    });
    QAbstractButton* pressed =
        goes_on != buttons.end() && chance(70) ? *goes_on : buttons[pick(buttons.size())];
    log_ += "  pulsa " + pressed->text().toStdString() + "\n";
    QTest::mouseClick(pressed, Qt::LeftButton);
  }

  // Opens the form as its designer, who sees what they can then design and types into whatever
  // the design has put on a key, and saves; and as another user, who finds the plain form. Neither
  // hears a word they did not ask for, and nothing of the books has moved.
  Sight reopen(const Designed& form) {
    Sight sight;
    bool typed = false;
    for (const std::string user : {"ADM", "OTR"}) {
      t_.s.usuario_actual = user;
      const Messages said =
          t_.stage.play({[&] {
                           if (user != "ADM") return;
                           sight = look();
                           typed = type_into_keys();
                         },
                         [] { press_button("Sí"); }, "{ESC}"},
                        [&] { t_.programs.find(form.program)->run(t_.s, {form.record}); });
      t_.s.usuario_actual = "ADM";
      if (!typed || user != "ADM") {
        EXPECT_THAT(said, IsEmpty()) << user << "\n" << log_;
      }
    }
    EXPECT_EQ(snapshot(), books_) << log_;
    return sight;
  }

  // Into each field that a user added and that shows a key, and then F2.
  bool type_into_keys() {
    bool typed = false;
    for (forms::Control* control : t_.form().descendants()) {
      const auto* field = dynamic_cast<forms::Field*>(control);
      const auto is_key = [&](const char* key) { return lower(field->ctrlsource) == key; };
      if (!field || !forms::is_added(field->name()) || !control->widget().isVisible() ||
          std::ranges::none_of(kKeys, is_key)) {
        continue;
      }
      log_ += "  teclea en " + field->name() + " (" + field->ctrlsource + ")\n";
      QTest::mouseClick(&control->widget(), Qt::LeftButton);
      QTest::keyClicks(control->widget().window()->focusWidget(), "9Z");
      typed = true;
    }
    if (typed) QTest::keyClick(t_.form().widget().focusWidget(), Qt::Key_F2);
    return typed;
  }

  static void press_button(const QString& caption) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (QAbstractButton* button : box->buttons()) {
      if (button->text().remove('&') == caption) return QTest::mouseClick(button, Qt::LeftButton);
    }
  }

  Sight look() const {
    forms::Form& form = t_.form();
    Sight sight{form.name(), form.widget().size()};
    for (forms::Control* control : form.descendants()) {
      if (!control->widget().isVisible() || control->name().empty()) continue;
      sight.shown.push_back(control->name());
      const forms::Kind kind = control->kind();
      if (kind != forms::Kind::page && kind != forms::Kind::column) {
        sight.movable.push_back(control->name());
      }
    }
    return sight;
  }

 public:
  /// Every row of every table, as text, in no order: a row written again unchanged is the same.
  std::vector<std::vector<std::string>> snapshot() const {
    std::vector<std::vector<std::string>> tables;
    for (const Table* table : schema::all_tables()) {
      tables.push_back(rows_of(t_.books.db, table->columns()));
      std::ranges::sort(tables.back());
    }
    return tables;
  }

  std::vector<std::vector<std::string>> books_;

 private:
  SupplierDesign& t_;
  std::mt19937 random_;
  const QWidget* designed_ = nullptr;
  std::string log_;  ///< What was done so far, for whoever has to repeat a failure.
};

struct RandomDesign : SupplierDesign {
  /// The one chosen, else two: 17 also points a field at a key in the browse of the table and
  /// types into it, and 2 re-keyed an article through the data form before it kept its keys.
  static std::vector<unsigned> seeds() {
    const char* chosen = std::getenv("DESIGN_SEED");
    if (chosen) return {static_cast<unsigned>(std::stoul(chosen))};
    return {17, 2};
  }
};

TEST_F(RandomDesign, NeverCrashesNorMovesTheBooks) {
  for (const unsigned chosen : seeds()) {
    SCOPED_TRACE(testing::Message() << "DESIGN_SEED=" << chosen);
    RandomDesigner designer(*this, chosen);
    designer.books_ = designer.snapshot();
    for (const Designed& form : kForms) designer.design(form, 40);
    EXPECT_THAT(BooksChecker(books.db).violations(), IsEmpty());
  }
}

}  // namespace
}  // namespace compras::test
