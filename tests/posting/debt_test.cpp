/*
 * Builds the due dates of invoices from payment methods and checks what follows from them: debt
 * lines, automatic payments, the paid amount on the invoice and the party's risk. A test defines a
 * method, posts an invoice and rebuilds its debt, often more than once, since a rebuild must first
 * take back what the previous one did. Supplier invoices use entrada, lindeu2, pagos and pro2;
 * client invoices use factura, lindeud, cobros and cli2. Reading said() also empties it, so each
 * check sees just the messages since the last one.
 */
#include "posting/debt.h"

#include <gmock/gmock.h>

#include "posting/risk.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "support/books.h"
#include "support/books_checker.h"

namespace compras {
namespace {

using namespace schema;
using test::rows_of;
using testing::ElementsAre;
using testing::IsEmpty;

// The key of the invoice that invoice() adds; the two must stay in step.
const DocumentKey kInvoice{"A", 1};

struct Debt : testing::Test, test::Books {
  struct Rule {
    Decimal porcentaje;
    Int dias;
    const char* recibido = "N";
    const char* cobrado = "N";
  };

  void method(const char* code, std::initializer_list<Rule> rules) {
    // Replaces the whole method, so a test can define the same code again with fewer rules. Lines
    // are numbered from 1 in the order given.
    db.erase(linpago, linpago.numero == code);
    for (Int linea = 1; const Rule& rule : rules) {
      add(linpago,
          {linpago.numero = code, linpago.linea = linea++, linpago.porcentaje = rule.porcentaje,
           linpago.dias = rule.dias, linpago.diasmax = 5, linpago.descrip = "Plazo",
           linpago.recibido = rule.recibido, linpago.cobrado = rule.cobrado,
           linpago.cuentacob = "572"});
    }
  }

  /// Invoice A/1 of 15 January 2001, paid by method X, with its total in the party's risk.
  Cursor& invoice(const DocumentHeader& table, const char* party, const Decimal& total,
                  bool en_euro = true) {
    Cursor& row = s.cursor(table);
    // The total is then booked in the invoices bucket of the supplier or client, chosen by the
    // table's address. A rebuild moves amounts out of that bucket, so the risk figures would not
    // add up without it.
    row.go_to(add(table, {table.serie = "A", table.numero = 1, table.party = party,
                          table.fecha = Date(2001, 1, 15), table.pago = "X", table.total = total,
                          table.en_euro = en_euro}));
    (&table == &entrada ? i1rp : i1rc)(s, Bucket::invoices, party, total, en_euro);
    return row;
  }

  std::vector<std::string> due(const DueDateLine& t) { return rows_of(db, {t.dias, t.importe}); }
  std::vector<std::string> risks(const Risk& t) {
    return rows_of(db, {t.codigo, t.riesgo_f, t.riesgo_ef});
  }

  test::BooksChecker books{db};
};

TEST_F(Debt, OfASupplierInvoiceFollowsItsPaymentMethod) {
  set_company({empresa.dia_pago[0] = 10, empresa.dia_pago[1] = 25});
  // From 15 January, 30 days give 14 February, moved to the next pay day, the 25th; 60 and 90 days
  // give 25 March and 25 April in the same way. The shares make 99.99, and the missing cent goes
  // to the latest due date, not to the last rule.
  method("X", {{33.33_d, 30, "S"}, {33.33_d, 90, "S", "S"}, {33.33_d, 60, "N", "S"}});
  // Numbering follows the highest payment of the own company: 41 leads to 42, and the 90 of the
  // other company is ignored.
  add(pagos, {pagos.empresa = "OTRA", pagos.numero = 90});
  add(pagos, {pagos.numero = 41, pagos.serie = "B", pagos.factura = 1});
  Cursor& row = invoice(entrada, "P1", 100);

  // The second pass must give the same numbers, amounts and risk as the first, which it can only
  // do by removing the first pass's payments.
  for (int time = 0; time < 2; ++time) {
    ASSERT_EQ(haz_deu2(s, row), Rebuild::done);
    EXPECT_THAT(rows_of(db, {lindeu2.dias, lindeu2.importe, lindeu2.pagado_l, lindeu2.automatico,
                             lindeu2.fecharec, lindeu2.fechamaxr, lindeu2.descripcio}),
                ElementsAre("2001-02-25|33.33|0|S|2001-01-15|2001-01-20|Plazo",
                            "2001-04-25|33.34|33.34|S|2001-01-15|2001-01-20|Plazo",
                            "2001-03-25|33.33|33.33|N||2001-01-20|Plazo"));
    EXPECT_THAT(rows_of(db, {pagos.numero, pagos.fecha, pagos.importe_c, pagos.cuenta},
                        pagos.automatico == "S"),
                ElementsAre("42|2001-04-25|33.34|572", "43|2001-03-25|33.33|572"));
    EXPECT_EQ(said(),
              "Creado pago nº         42 por importe de         33 / "
              "Creado pago nº         43 por importe de         33");
    // The two rules marked as paid: 33.34 + 33.33. The remaining 33.33 is the risk left in bills.
    EXPECT_EQ(row[entrada.pagado], 66.67_d);
    EXPECT_THAT(risks(pro2), ElementsAre("P1|0|33.33"));
  }

  // With the invoice row gone, removal has to work from the key and the stored lines. It gives
  // back the transfer between buckets but not the invoice's own 100, and spares the two payments
  // that were there before.
  row.erase();
  remove_debt(s, entrada, kInvoice);
  EXPECT_THAT(due(lindeu2), IsEmpty());
  EXPECT_EQ(db.count(pagos), 2);
  EXPECT_THAT(risks(pro2), ElementsAre("P1|100|0"));
}

TEST_F(Debt, RunsFromTheSupplyDateWhereThatIsConfigured) {
  set_company({empresa.dia_pago[0] = 10, empresa.dia_pago[1] = 25});
  method("X", {{33.33_d, 30, "S"}, {33.33_d, 60}, {33.33_d, 90}});
  Cursor& row = invoice(entrada, "P1", 100);
  // Counts only under the setting below. From 1 February, 30 days give 3 March and so the pay day
  // of 10 March, and the receipt date moves along. An empty supply date falls back to the invoice
  // date.
  row.update({entrada.fecha_ef = Date(2001, 2, 1)});
  const auto built = [&] {
    haz_deu2(s, row);
    return rows_of(db, {lindeu2.dias, lindeu2.fecharec});
  };
  EXPECT_THAT(built(), ElementsAre("2001-02-25|2001-01-15", "2001-03-25|", "2001-04-25|"));
  configure("MODULOES", "SI");
  EXPECT_THAT(built(), ElementsAre("2001-03-10|2001-02-01", "2001-04-10|", "2001-05-10|"));
  row.update({entrada.fecha_ef = Date()});
  EXPECT_THAT(built(), ElementsAre("2001-02-25|2001-01-15", "2001-03-25|", "2001-04-25|"));
}

TEST_F(Debt, LosesNothingWhenRulesFallDueTogether) {
  Cursor& row = invoice(entrada, "P1", 100);
  // Same day and same flags: both halves merge into one line, and its payment is raised to 100
  // instead of a second one being made.
  method("X", {{50, 0, "N", "S"}, {50, 0, "N", "S"}});
  haz_deu2(s, row);
  EXPECT_THAT(rows_of(db, {lindeu2.porcentaje, lindeu2.importe}), ElementsAre("100|100"));
  EXPECT_EQ(said(), "Pago nº          1 Modificado a importe        100");
  EXPECT_THAT(books.violations(), IsEmpty());

  // The second and fourth rules share a line: 20 + 30, plus the 10 that no rule covers, make 60.
  // It differs from the paid line of 15 January and the 16th is taken by the third rule, so it
  // lands on the 17th.
  method("X", {{20, 0, "N", "S"}, {20, 0, "S"}, {20, 1}, {30, 0, "S"}});
  haz_deu2(s, row);
  EXPECT_THAT(due(lindeu2), ElementsAre("2001-01-15|20", "2001-01-17|60", "2001-01-16|20"));
  EXPECT_THAT(books.violations(), IsEmpty());
}

TEST_F(Debt, IsTakenOutAsItWasPutInAfterTheInvoiceChanged) {
  method("X", {{50, 30, "S"}, {50, 60, "N", "S"}});
  Cursor& row = invoice(entrada, "P1", 100);
  haz_deu2(s, row);
  // Party, currency, paid amount and method all change after the debt was built. Undoing it must
  // rely on what was recorded then: P1 gets its 100 back and no row for P2 appears. The new method
  // has no rules, so no lines replace the old ones.
  row.update({entrada.proveedo = "P2", entrada.en_euro = false, entrada.pagado = 8319,
              entrada.pago = "NADA"});
  EXPECT_EQ(haz_deu2(s, row), Rebuild::done);
  EXPECT_THAT(due(lindeu2), IsEmpty());
  EXPECT_EQ(row[entrada.pagado], 0);
  EXPECT_THAT(risks(pro2), ElementsAre("P1|100|0"));
}

TEST_F(Debt, IsLeftAloneOnceItHasBeenWorkedOnByHand) {
  method("X", {{100, 0, "N", "S"}});
  const struct {
    Cursor& row;
    const DueDateLine& lines;
    const Payment& payments;
    std::string bills, paid;
  } sides[] = {
      {invoice(entrada, "P1", 100), lindeu2, pagos, "HAY EFECTOS ENVIADOS O DEVUELTOS",
       "HAY PAGOS DE ESTA FACTURA"},
      {invoice(factura, "C1", 100), lindeud, cobros, "HAY EFECTOS RECIBIDOS O DEVUELTOS",
       "HAY COBROS DE ESTA FACTURA"},
  };
  for (const auto& side : sides) {
    DebtBuilder(s).rebuild(side.row);
    // Empties the messages of the first build, so that the next check sees the refusal alone.
    said();
    // Payments made by the rebuild itself are no reason to refuse.
    EXPECT_EQ(rebuild_refusal(s, side.row.table(), kInvoice), "");
    const auto expect_refusal = [&](const std::string& reason) {
      // Taken after the test's own changes. With the total now 70, a rebuild that did go ahead
      // would show up as different figures.
      const test::Figures before = books.figures();
      EXPECT_EQ(DebtBuilder(s).rebuild(side.row), Rebuild::refused);
      EXPECT_EQ(said(), reason + " / NO SE HA RECALCULADO LA DEUDA");
      EXPECT_EQ(books.figures(), before);
    };
    side.row.update({{side.row.table().find_column("total"), 70}});
    db.update(side.payments, {side.payments.automatico = "N"}, {});
    expect_refusal(side.paid);
    // The payment is still marked as made by hand, so this also shows that the reason about bills
    // comes first.
    db.update(side.lines, {side.lines.devuelto = "S"}, {});
    expect_refusal(side.bills);
    db.update(side.lines, {side.lines.devuelto = "", side.lines.recibido = "S"}, {});
    expect_refusal(side.bills);
  }
}

TEST_F(Debt, OfAClientKeepsItsCalendarUnlessTheMethodIsSpecial) {
  // Pay days are the 5th and 20th, with holidays in February. The 1999 dates also hold for 2001:
  // 14 February moves to the 20th, which is inside the holidays, and so on to 5 March.
  db.update(clientes,
            {clientes.dia_pago[0] = 5, clientes.dia_pago[1] = 20,
             clientes.vaca[0] = Date(1999, 2, 1), clientes.vaca[1] = Date(1999, 2, 28)},
            clientes.codigo == "C1");
  method("X", {{33.33_d, 30, "S", "S"}, {66.66_d, 60, "N", "S"}});
  Cursor& row = invoice(factura, "C1", 100);
  ASSERT_EQ(haz_deu(s, row), Rebuild::done);
  EXPECT_THAT(due(lindeud), ElementsAre("2001-03-05|33.33", "2001-03-20|66.67"));
  EXPECT_EQ(said(),
            "Creado cobro nº          1 por importe de         33 / "
            "Creado cobro nº          2 por importe de         66.67");

  // Names X as special: the due dates now fall on the 30th, which is not one of the client's pay
  // days.
  configure("CODP1", "X");
  haz_deu(s, row);
  EXPECT_THAT(due(lindeud), ElementsAre("2001-01-30|33.33", "2001-03-30|66.67"));
  EXPECT_EQ(row[factura.pagado], 100);
  EXPECT_THAT(risks(cli2), ElementsAre("C1|0|0"));
}

TEST_F(Debt, OfASmallClientInvoiceTakesTheFallbackMethod) {
  // The minimum itself still keeps the invoice's method: 50 stays with X and falls due after 30
  // days, while 49.99 goes to Y and falls due after one.
  set_company({empresa.fpago = "Y", empresa.imp_minimo = 50});
  method("X", {{100, 30}});
  method("Y", {{100, 1}});
  Cursor& row = invoice(factura, "C1", 50);
  haz_deu(s, row);
  EXPECT_THAT(due(lindeud), ElementsAre("2001-02-14|50"));

  row.update({factura.total = 49.99_d});
  haz_deu(s, row);
  EXPECT_EQ(said(), "La forma de pago se ha cambiado a Y   ");
  EXPECT_THAT(due(lindeud), ElementsAre("2001-01-16|49.99"));

  // A negative total is below the minimum too. The new method is written back to the invoice, so
  // the test sets X again before each try.
  row.update({factura.total = -5, factura.pago = "X"});
  haz_deu(s, row);
  EXPECT_EQ(row[factura.pago], "Y");
  // Without a fallback method a small invoice keeps its own.
  set_company({empresa.fpago = ""});
  row.update({factura.total = 10, factura.pago = "X"});
  haz_deu(s, row);
  EXPECT_EQ(row[factura.pago], "X");
}

}  // namespace
}  // namespace compras
