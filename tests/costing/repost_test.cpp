/*
 * Enters, re-posts and erases invoices and delivery notes directly on the books, without a screen,
 * and checks that stock, valuation, risk and debt follow. The fixture repeats the steps in the
 * order that the posting functions need: lines, totals, header, risk, then the postings of each
 * line. One test works an average cost by hand, one mixes documents at random and reverses them
 * all, and one damages sound books to prove that the checker notices.
 */
#include "costing/repost.h"

#include <gmock/gmock.h>

#include <random>

#include "context/key_conditions.h"
#include "costing/screen_totals.h"
#include "posting/debt.h"
#include "posting/risk.h"
#include "posting/stock.h"
#include "posting/stored_totals.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "support/books.h"
#include "support/books_checker.h"

namespace compras {
namespace {

using namespace schema;
using test::rows_of;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

Header invoice(Int numero) {
  Header header;
  header.serie = "A";
  header.numero = numero;
  header.supplier = "P1";
  header.pago = "MIX";
  header.en_euro = true;
  return header;
}

// Both amounts are the same here, as at an exchange rate of 1; a caller with another rate must
// scale total_l itself.
Line line(const char* raiz, const Decimal& cantidad, const Decimal& amount) {
  return {.raiz = raiz, .almacen = "1", .cantidad = cantidad, .a_tot_l = amount, .total_l = amount};
}

Bucket bucket(const Header& header) {
  return header.is_invoice() ? Bucket::invoices : Bucket::notes;
}

/// Enters, re-posts and deletes documents by the steps of the document screens.
struct Reposting : testing::Test, test::Books {
  // Three parts of 33.33% make only 99.99%, so the last one carries the rest. Of a total of 121
  // the first two are 40.33 each and the third 40.34. The first two are also marked as paid, which
  // gives the invoice a pagado of 80.66.
  Reposting() {
    for (const auto& [linea, dias, recibido, cobrado] :
         {std::tuple{1, 0, "N", "S"}, {2, 30, "S", "S"}, {3, 60, "S", "N"}}) {
      add(linpago, {linpago.numero = "MIX", linpago.linea = linea, linpago.porcentaje = 33.33_d,
                    linpago.dias = dias, linpago.recibido = recibido, linpago.cobrado = cobrado});
    }
    books.accept_opening_balances();
  }

  // Returns the session's own cursor for the table, not a copy. Finding another document of the
  // same kind moves it, so use the row before the next lookup.
  Cursor& row_of(const Header& header) {
    const ReceiptHeader& table = header_table(header.kind);
    s.cursor(table).find(of_document(s, table, header.key()));
    return s.cursor(table);
  }

  Cursor::Scan lines_of(const Header& header) {
    const ReceiptLine& table = line_table(header.kind);
    return s.cursor(table).scan(of_document(s, table, header.key()));
  }

  // The lines go in first because the sums are read back from them, and the totals must be known
  // before the header and the risk are written. The header is returned with its totals, and erase
  // needs those to take the same risk back.
  Header enter(Header header, const std::vector<Line>& lines) {
    for (const Line& added : lines) add(line_table(header.kind), edited_columns(header, added));
    header.a_suma = supplier_line_sums(s, line_table(header.kind), header.key()).value();
    EXPECT_TRUE(calcula2(s, header));
    add(header_table(header.kind), edited_columns(header));
    // The columns of the edited header leave out the note number, so it is written separately.
    if (header.is_invoice()) row_of(header).update({entrada.albaran = header.albaran});
    i1rp(s, bucket(header), header.supplier, header.total, header.en_euro);
    repost(header);
    return header;
  }

  // For each line, what it posted before is taken out, then its present content is put in and the
  // new posted figures are saved with it. A fresh line has nothing posted, so the same steps serve
  // for entering. The debt is rebuilt last and for invoices only.
  void repost(const Header& header) {
    const Header stored = read_header(row_of(header));
    Repost::run(s, [&](Repost& postings) {
      for (Cursor& row : lines_of(header)) {
        postings.take_out(stored, read_line(row).posted);
        row.update(posted_columns(header.kind, postings.put_in(stored, read_line(row))));
      }
    });
    if (header.is_invoice()) haz_deu2(s, row_of(header));
  }

  // Undoes enter. The lines must give back their postings before they are deleted, since those
  // figures are stored on them, and the header row goes last.
  void erase(const Header& header) {
    Repost::run(s, [&](Repost& postings) {
      for (Cursor& row : lines_of(header)) {
        postings.take_out(header, read_line(row).posted);
        row.erase();
      }
    });
    if (header.is_invoice()) remove_debt(s, entrada, header.key());
    d1rp(s, bucket(header), header.supplier, header.total, header.en_euro);
    row_of(header).erase();
  }

  // Value, units and mean cost of article X, in that order.
  std::vector<std::string> valuation() {
    return rows_of(db, {arti2.e_vidap, arti2.e_vidau, arti2.costemed}, arti2.raiz == "X");
  }

  test::BooksChecker books{db};
};

// The purchases make 20 units worth 400, and taking out 10 at the mean of 20 leaves 10 worth 200.
// Re-posting the first invoice takes its 10 units out and puts them back, so the count touches
// zero while 100 of value remains; that value must survive. Erasing the invoice leaves the units
// at zero for good, and the 100 is then dropped.
TEST_F(Reposting, KeepsTheValueOfUnitsThatOnlyPassThroughZero) {
  const Header first = enter(invoice(1), {line("X", 10, 100)});
  enter(invoice(2), {line("X", 10, 300)});
  ims_alm(s, {"X"}, "1", 10);
  repost(first);
  EXPECT_THAT(valuation(), ElementsAre("200|10|20"));
  erase(first);
  EXPECT_THAT(valuation(), ElementsAre("0|0|0"));
}

TEST_F(Reposting, AndReversingAtRandomReturnsEveryFigureToItsStart) {
  // A fixed seed makes each run draw the same documents, so a failing step number can be
  // reproduced.
  std::mt19937 random(2026);
  const auto any = [&]<typename T>(std::initializer_list<T> choices) {
    return choices.begin()[random() % choices.size()];
  };
  const auto any_document = [&](Int numero) {
    Header header = invoice(numero);
    // Listing a choice twice doubles its chance: two documents in three are invoices.
    header.kind = any({DocumentKind::invoice, DocumentKind::invoice, DocumentKind::delivery_note});
    header.albaran = header.is_invoice() ? any({0, 0, 5}) : 0;
    header.supplier = any({"P1", "P3", "P4"});
    header.fecha = Date(2026, any({1, 2}), 15);
    header.en_euro = any({true, false});
    header.cambio = any({1_d, 0.9234567_d});
    header.dto_c = any({0_d, 3.33_d});
    header.a_rec[1] = any({0, 10});
    std::vector<Line> lines(any({1, 2, 5}));
    for (Line& added : lines) {
      // The quantities include zero, a tiny one and a very large one, and dividing by 700 gives
      // amounts with long fractions, which puts strain on the rounding.
      added = line(any({"A1", "A2", "A3", "S1"}), any({0_d, 3_d, 7_d, 0.0013_d, 123456_d}),
                   Decimal(random() % 100'000'000) / 700);
      added.total_l *= header.cambio;
      added.almacen = any({"1", "2"});
    }
    return enter(header, lines);
  };

  for (const char* book_currency : {"E", "P"}) {
    set_company({empresa.defecto = book_currency, empresa.por = true});
    const test::Figures start = books.figures();
    std::vector<Header> stored;
    // For 80 steps about two in three enter a document; after that only reversals follow until
    // none is left. Both book currencies go through the whole round.
    for (Int step = 1; step <= 80 || !stored.empty(); ++step) {
      if (step <= 80 && (stored.empty() || random() % 3 != 0)) {
        db.transact([&] { stored.push_back(any_document(step)); });
      } else {
        const auto chosen = stored.begin() + random() % stored.size();
        const test::Figures before = books.figures();
        db.transact([&] { repost(*chosen); });
        // Re-posting an unchanged document must alter no figure at all.
        ASSERT_EQ(books.figures(), before) << step;
        db.transact([&] { erase(*chosen); });
        stored.erase(chosen);
      }
      ASSERT_THAT(books.violations(), IsEmpty()) << step;
    }
    EXPECT_EQ(books.figures(), start);
  }
}

// The extra order line gives the servido damage a row to act on. The header of another company has
// a total and no lines, and must not be reported.
TEST_F(Reposting, IsWatchedByACheckerThatSeesEachKindOfDamage) {
  add(lineacom, {lineacom.serie = "A", lineacom.numero = 9, lineacom.linea = 1});
  add(entrada, {entrada.empresa = "ZADM", entrada.total = 5});
  enter(invoice(1), {line("X", 10, 100)});
  ASSERT_THAT(books.violations(), IsEmpty());

  const std::pair<Assignment, const char*> damages[] = {
      {lineaent.a_tot_l = 99, "entrada.a_suma1 0001|A|1 is 100, not 99"},
      {lineaent.numero = 2, "lineaent 0001|A|2 has no header"},
      {lineaent.ua = "2", "exist.stock 0001|X|||2 is 0, not 10"},
      {lineaent.up = 11, "arti2.e_vidap 0001|X|| is 100, not 110"},
      {lineaent.uc = 11, "arti2.e_vidau 0001|X|| is 10, not 11"},
      {entrada.fecha = Date(2020, 3, 1), "acump.entrada_p 0001|X|||P1|2020|3 is 0, not 100"},
      {lineacom.servido = 1, "lineacom.servido 0001|A|9|1 is 1, not 0"},
      {pro2.riesgo_ef = 0, "pro2.riesgo_ef 0001|P1 is 0, not 40.34"},
      {lindeu2.importe = 40, "the sum of lindeu2 0001|A|1 is 120, not 121"},
      {entrada.pagado = 0, "entrada.pagado 0001|A|1 is 0, not 80.66"},
      {pagos.factura = 2, "pagos 0001|A|2 has no invoice"},
  };
  for (const auto& [damage, violation] : damages) {
    // Returning false rolls the damage back, so the next one starts from sound books.
    db.transact_if([&] {
      db.update(damage.column->table(), {damage}, {});
      EXPECT_THAT(books.violations(), Contains(violation));
      return false;
    });
  }

  db.update(arti2, {arti2.e_vidap = 1}, arti2.raiz == "X");
  db.update(entrada, {entrada.pagado = 0}, {});
  // Damage to the value of X and to the instalments of A/1 is passed over when these are named as
  // exceptions.
  EXPECT_THAT(books.violations({.stock_value = {"X"}, .instalments = {{"A", 1}}}), IsEmpty());
}

}  // namespace
}  // namespace compras
