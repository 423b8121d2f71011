// A clerk who works the two document screens at random: enters documents and lines, changes and
// deletes them, moves between documents, switches their currency, jumps to another screen of the
// same program and back, opens the menu's pads, and presses stray keys. The books must hold after
// every action. A run is one seed: CLERK_SEED=n repeats another.

#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

#include "albpro/note_screen.h"
#include "entradas/invoice_screen.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/ui/key_script.h"
#include "platform/values/text.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "screenkit/jump.h"
#include "screenkit/printing/shipped_formats.h"
#include "suite/document_programs.h"
#include "suite/stand_ins.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using namespace std::string_literals;
using testing::IsEmpty;

/// What differs between the two screens for the clerk.
struct Desk {
  const char* program;
  const char* code;  ///< Of the program, which names its extension table.
  const DocumentHeader& headers;
  const TextColumn& party;  ///< The supplier's column, and field.
  bool invoices;            ///< Else delivery notes, which can be invoiced.
};

const Desk kInvoices{"entradas", "ENTRADAS", entrada, entrada.party, true};
const Desk kNotes{"albpro", "ALBPRO", schema::albpro, schema::albpro.party, false};

/// Where the screen stands, as far as the clerk can tell without looking.
enum class Shown {
  nothing,   ///< A blank document: its header must be typed, or a document found, first.
  document,  ///< One with a header, stored or not.
};

class Clerk {
 public:
  Clerk(Books& books, Stage& stage, const Desk& desk, unsigned seed)
      : books_(books), stage_(stage), desk_(desk), random_(seed) {}

  /// Plays sessions of a few actions each, from the screen's start to its end, until `actions`
  /// have been played.
  void work(int actions) {
    while (actions_ < actions) play_session();
  }

  int actions() const { return actions_; }

 private:
  int pick(int from, int to) { return std::uniform_int_distribution(from, to)(random_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }
  template <typename T>
  const T& any_of(const std::vector<T>& items) {
    return items[pick(0, static_cast<int>(items.size()) - 1)];
  }

  /// The stored documents of series A, and of them the notes that may still be invoiced.
  void look_at_books() {
    stored_.clear();
    invoiceable_.clear();
    books_.db.forget_rows();
    Cursor headers(books_.db, desk_.headers);
    for (const Cursor& row : headers.scan({})) {
      const Int numero = as<Int>(row.value(*desk_.headers.find_column("numero")));
      stored_.push_back(numero);
      if (desk_.invoices) continue;
      const bool invoiced = as<Int>(row.value(schema::albpro.factura)) != 0;
      if (!invoiced && books_.db.exists(linalbp, linalbp.numero == numero)) {
        invoiceable_.push_back(numero);
      }
    }
  }

  static std::string type_line(int linea, const std::string& article, const std::string& quantity) {
    return "{CLICK linea}" + std::to_string(linea) + "{ENTER}" + article + "{ENTER}" + quantity +
           "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  }

  /// The series is typed each time, since a stray key may have changed it.
  std::string open(Int numero) { return "{SHIFT+F5}A{ENTER}" + std::to_string(numero) + "{ENTER}"; }

  /// The keys of one action that the screen, as it stands, allows.
  std::string next_action(bool& books_known) {
    const std::vector<std::string> suppliers{"P1", "P2", "P3", "P4"};
    const std::vector<std::string> articles{"A1", "A2", "A3", "A4"};
    const bool any_stored = books_known && !stored_.empty();
    const int roll = pick(1, 100);
    if (shown_ == Shown::nothing || roll <= 12) {
      shown_ = Shown::document;
      if (any_stored && chance(50)) return open(any_of(stored_));
      return "{SHIFT+F5}A{ENTER}{ENTER}" + any_of(suppliers) + "{ENTER}R-" +
             std::to_string(pick(1, 999)) + "{ENTER}{CLICK linea}";
    }
    if (roll <= 45) {
      const std::string quantity = (chance(10) ? "-" : "") + std::to_string(pick(1, 40));
      return type_line(chance(50) ? 0 : pick(1, 4), any_of(articles), quantity);
    }
    if (roll <= 55)
      return "{CLICK linea}" + std::to_string(pick(1, 4)) + "{ENTER}{CTRL+F2}{CLICK Si}";
    if (roll <= 67) {
      const std::vector<std::string> moves{"{F11}", "{F12}", "{CTRL+F11}", "{CTRL+F12}"};
      return "{CLICK refer}" + any_of(moves);
    }
    if (roll <= 72) {
      shown_ = Shown::nothing;
      books_known = false;
      return "{CLICK refer}{CTRL+F2}{CLICK Si}";
    }
    if (roll <= 80 && any_stored) {
      return open(any_of(stored_)) + "{CLICK refer}{CTRL+E}{CLICK Si}";
    }
    if (roll <= 86 && any_stored) {
      return open(any_of(stored_)) + any_of(std::vector<std::string>{"P1", "P2", "P4"}) +
             "{ENTER}{F2}{CLICK Si}";
    }
    if (roll <= 90 && !desk_.invoices && books_known && !invoiceable_.empty()) {
      books_known = false;
      return open(any_of(invoiceable_)) + "{CLICK ->Factura}{CLICK Si}";
    }
    if (roll <= 94) return jump(books_known);
    if (roll <= 97)
      return any_of(std::vector<std::string>{"{ALT+A}", "{ALT+E}", "{ALT+Y}"}) + "{ESC}";
    return stray_keys();
  }

  /// Through the extension pad, to another screen of the program and back. There the clerk most
  /// often deletes the document that this screen shows, or one of its lines.
  std::string jump(bool& books_known) {
    const std::string there = "{ALT+M}{ENTER}";
    if (!books_known || stored_.empty() || chance(30)) return there + "{ESC}";
    books_known = false;
    shown_ = Shown::document;
    const std::string shown = open(any_of(stored_));
    const std::string deleted =
        chance(50) ? "{CLICK refer}{CTRL+F2}{CLICK Si}"
                   : "{CLICK linea}" + std::to_string(pick(1, 4)) + "{ENTER}{CTRL+F2}{CLICK Si}";
    return shown + there + (chance(70) ? shown : open(any_of(stored_))) + deleted + "{ESC}";
  }

  /// Keys pressed by mistake in some field, and then a fresh start.
  std::string stray_keys() {
    const std::vector<std::string> fields{"refer", "fecha", desk_.party.name(), "pago", "linea"};
    const std::vector<std::string> keys{"0", "7",     ",",      "-",     "x",      "Ñ",
                                        "/", "{DEL}", "{LEFT}", "{END}", "{HOME}", "{BACKSPACE}"};
    // One move at most, to the next field or the one before: more could reach a button, and there
    // a key would press it.
    const std::vector<std::string> moves{"{UP}", "{DOWN}", "{TAB}", "{SHIFT+TAB}", "{ENTER}"};
    std::string typed = "{CLICK " + any_of(fields) + "}";
    const int moved_after = chance(50) ? pick(0, 7) : -1;
    for (int k = pick(1, 8); k > 0; --k) {
      typed += any_of(keys);
      if (k == moved_after) typed += any_of(moves);
    }
    shown_ = Shown::nothing;
    // A field keeps the focus while it holds what cannot be read: the clerk empties it.
    return typed + "{HOME}{SHIFT+END}{DEL}{SHIFT+F5}";
  }

  /// The document on screen, whose due dates wait for it to be left.
  std::set<DocumentKey> on_screen() const {
    if (!desk_.invoices) return {};
    return {{std::string(trim(stage_.shown("serie"))), to_int(stage_.shown("numero"))}};
  }

  static Int to_int(const std::string& text) {
    Int number = 0;
    for (const char digit : text) {
      if (digit >= '0' && digit <= '9') number = number * 10 + (digit - '0');
    }
    return number;
  }

  /// Rule 4 waits for the rebuild of the document on screen, and an article whose units have come
  /// to rest at 0 keeps no value that can be checked.
  void check_books(const std::string& keys, bool leaving) {
    ++actions_;
    books_.db.forget_rows();
    for (const char* article : {"A1", "A2", "A3", "A4"}) {
      // Units that have gone from one side of 0 to the other have passed it on the way.
      const Decimal stock = books_.db.sum(exist.stock, exist.raiz == article);
      const Decimal before = std::exchange(last_stock_[article], stock);
      if (before != stock && (stock.is_zero() || (stock < 0) != (before < 0))) {
        at_rest_.insert(article);
      }
    }
    const Exemptions exempt{.stock_value = at_rest_,
                            .instalments = leaving ? std::set<DocumentKey>{} : on_screen()};
    std::vector<std::string> broken = checker_.violations(exempt);
    // A number on screen is that of a stored document: a new one has none until it is saved.
    if (const Int numero = leaving ? 0 : to_int(stage_.shown("numero"));
        numero != 0 && !books_.db.exists(desk_.headers, desk_.headers.numero == numero)) {
      broken.push_back("The screen shows document " + std::to_string(numero) + ", not stored");
    }
    if (!broken.empty()) {
      ADD_FAILURE() << "After action " << actions_ << ": " << keys << "\n"
                    << testing::PrintToString(broken) << "\nSession so far: " << session_;
      failed_ = true;
    }
  }

  void play_session() {
    look_at_books();
    shown_ = Shown::nothing;
    session_.clear();
    ui::KeyScript script;
    bool books_known = true;
    for (int k = pick(1, 6); k > 0; --k) {
      const std::string keys = next_action(books_known);
      session_ += keys + "\n";
      script.add(keys);
      script.add([this, keys] { check_books(keys, false); });
    }
    script.add("{ESC}");
    script.add([] {});
    Messages said;
    const auto failure = script.play(
        stage_.desktop, [&] { run_program(books_.s, desk_.program); },
        [&](const std::string& message) { said.push_back(message); });
    if (failure) {
      ADD_FAILURE() << *failure << "\nSession: " << session_
                    << "\nMessages: " << testing::PrintToString(said);
    }
    check_books("{ESC}", true);
    ASSERT_FALSE(failure || failed_);
  }

  Books& books_;
  Stage& stage_;
  const Desk& desk_;
  std::mt19937 random_;
  BooksChecker checker_{books_.db};
  std::vector<Int> stored_;
  std::vector<Int> invoiceable_;
  Shown shown_ = Shown::nothing;
  std::set<std::string> at_rest_;
  std::map<std::string, Decimal> last_stock_;
  std::string session_;
  int actions_ = 0;
  bool failed_ = false;
};

struct RandomClerk : testing::TestWithParam<const Desk*>, Books {
  RandomClerk() {
    s.desktop = &stage.desktop;
    s.suite = &suite;
    s.programs = &programs;
    albpro::add_note_programs(programs);
    entradas::add_invoice_programs(programs);
    add_document_programs(programs);
    install_formats(s);
    s.sys_num_exts = 1;
    write_dbf(folder / "ext" / (std::string(GetParam()->code) + ".ddd"),
              {{{"titulo"}, {"mensaje"}, {"tipo_ac", ColumnType::number, 1}, {"comando"}},
               {{"\\<Otra pantalla"s, ""s, 1_d, std::string(GetParam()->program)}}});
  }

  static unsigned seed() {
    const char* chosen = std::getenv("CLERK_SEED");
    return chosen ? static_cast<unsigned>(std::stoul(chosen)) : 20260115;
  }

  Stage stage;
  StandIns suite;
  Programs programs;
};

TEST_P(RandomClerk, KeepsTheBooksWhateverTheKeys) {
  const unsigned chosen = seed();
  SCOPED_TRACE(testing::Message() << "CLERK_SEED=" << chosen);
  Clerk clerk(*this, stage, *GetParam(), chosen);
  clerk.work(200);
  RecordProperty("actions", clerk.actions());
}

INSTANTIATE_TEST_SUITE_P(, RandomClerk, testing::Values(&kInvoices, &kNotes),
                         [](const testing::TestParamInfo<const Desk*>& desk) {
                           return std::string(desk.param->program);
                         });

}  // namespace
}  // namespace compras::test
