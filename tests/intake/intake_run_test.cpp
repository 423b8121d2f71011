/*
 * Runs the invoice intake against the tables of a sample company and checks what it leaves in the
 * books. A test writes an import table into the company's data folder, starts the run, and reads
 * back headers, lines, instalments, risk and articles as rows joined by bars. Invoice numbers
 * follow on from what the series already holds, so the order of the runs within a test matters.
 * Findings go with invoices that were written, while a refusal must leave the books as they were.
 */
#include <csignal>

#include "context/messages.h"
#include "intake/demo_tables.h"
#include "intake_fixture.h"
#include "platform/os/file.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/values/text.h"
#include "posting/risk.h"
#include "posting/stored_totals.h"
#include "schema/articles.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"

namespace compras {
namespace {

using namespace schema;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using Intake = test::IntakeFixture;

// Five rows make two invoices. The second row is deleted in the file and is skipped. 0012 and 12
// count as one number because leading zeros are ignored, so three rows share invoice 1, whose
// refer keeps the first spelling.
TEST_F(Intake, BooksSupplierInvoices) {
  const IntakeResult result = take_in(supplier_intake(), R"(
      row('0012', 'ÑU', 'PEÑA', 'Piñón', 2, 1.15, 15, 7, pago='3P', title='Año', note='77/B'),
      row('borrada', 'P1'),
      row('12', 'ÑU', 'A1', 'Otro nombre', 3, price=10, qty=10),
      row('12', 'ÑU', 'A2', price=20, dto=10, qty=0),
      row('F-2', 'P4', 'A3', price=1663.86, euros=False))",
                                      "codepage='cp850', deleted=[1]");

  // Invoice 1 adds 100 at 21% and 6.84 at 10%: 121 + 7.52 = 128.52. The row of A1 says tax type 3,
  // yet its 100 lands in the first sum, because an article that exists keeps its own type. Invoice
  // 2 is in pesetas, rounded to whole ones: 1663.86 becomes 1664, and 4% more is 1730.56, so 1731.
  // It is paid at once, since P4's own terms CO win over the 30 of the row.
  const Entrada& h = entrada;
  EXPECT_THAT(rows({h.empresa, h.serie, h.numero, h.proveedo, h.fecha, h.pago, h.en_euro, h.albaran,
                    h.refer, h.titulo1, h.cambio, h.a_suma[0], h.a_suma[1], h.total, h.pagado}),
              ElementsAre("0001|A|1|ÑU|2026-01-15|3P|1|9999999999|0012|Año|1|100|6.84|128.52|0",
                          "0001|A|2|P4|2026-01-15|CO|0|9999999999|F-2||1|0|0|1731|1731"));
  // A supplier line's unit price is divided back from its rounded total: 7 at 1.15 less 15% is
  // 6.8425, so 6.84, and 6.84 / 7 = 0.9771428571. With quantity 0 there is nothing to divide by,
  // and the price is 20 less 10%, 18. The note 77/B gives albaran 77, and an empty note gives 0.
  const Lineaent& l = lineaent;
  EXPECT_THAT(rows({l.numero, l.linea, l.raiz, l.descripcio, l.cantidad, l.precio_sin, l.dto,
                    l.precio, l.total_l, l.a_pre_s, l.a_pre, l.a_tot_l, l.en_euro, l.albaran}),
              ElementsAre("1|1|PEÑA|Piñón|7|1.15|15|0.9771428571|6.84|1.15|0.9771428571|6.84|1|77",
                          "1|2|A1|Otro nombre|10|10|0|10|100|10|10|100|1|0",
                          "1|3|A2|Pieza|0|20|10|18|0|20|18|0|1|0",
                          "2|1|A3|Pieza|1|1663.86|0|1664|1664|1663.86|1664|1664|0|0"));
  EXPECT_THAT(rows({l.almacen, l.largo, l.ancho, l.alto}), testing::Each("1|1|1|1"));
  // The instalments of 3P fall 30, 60 and 90 days after 15 January, each a third of 128.52. The CO
  // invoice falls due on its own date.
  EXPECT_THAT(rows({lindeu2.numero, lindeu2.dias, lindeu2.importe}),
              ElementsAre("1|2026-02-14|42.84", "1|2026-03-16|42.84", "1|2026-04-15|42.84",
                          "2|2026-01-15|1731"));
  // Risk counts what is still owed: the whole of invoice 1 and nothing of the paid invoice 2.
  EXPECT_THAT(rows({pro2.codigo, pro2.riesgo_f}), ElementsAre("ÑU|128.52", "P4|0"));
  // The new supplier takes its payment terms from the row that brought it, but not the row's tax
  // type 2, which goes to the article.
  EXPECT_THAT(rows({proveedo.tipoiva, proveedo.pago}, proveedo.codigo == "ÑU"),
              ElementsAre("1|3P"));
  EXPECT_EQ(result.findings, "Factura 2: Creado pago nº          1 por importe de       1731");
  expect_sound_books();
}

TEST_F(Intake, BooksClientInvoices) {
  // With tipomad 3 the invoices of HIJA go to its madre. SOLA is set up alike, but its NADIE does
  // not exist.
  add(clientes, {clientes.codigo = "HIJA", clientes.madre = "MADRE", clientes.tipomad = 3,
                 clientes.pago = "30", clientes.tipoiva = 1});
  add(clientes, {clientes.codigo = "MADRE", clientes.comercial = "V9", clientes.pago = "3060",
                 clientes.tipoiva = 1, clientes.recargo = "S"});
  add(clientes, {clientes.codigo = "SOLA", clientes.madre = "NADIE", clientes.tipomad = 3,
                 clientes.pago = "30"});
  const IntakeResult result = take_in(client_intake(), R"(
      row('1', 'NUÑEZ', price=1.15, dto=15, qty=7, note='5'),
      row('2', 'NUÑEZ', price=1.15, dto=15, qty=7, euros=False, pago='CO'),
      row('3', 'HIJA'),
      row('4', 'SOLA'))");

  const Factura& h = factura;
  // Invoice 3 is made out to MADRE, with that client's agent, terms and surcharge: 100 + 21 + 5.2
  // = 126.2. SOLA is billed itself, and a finding tells why. Invoice 2 keeps the terms 30 with
  // which invoice 1 created NUÑEZ, although its own row says CO.
  EXPECT_THAT(rows({h.numero, h.cliente, h.comercial, h.pago, h.tarifa, h.albaran, h.total}),
              ElementsAre("1|NUÑEZ||30|1|9999999999|8.28", "2|NUÑEZ||30|1|9999999999|8",
                          "3|MADRE|V9|3060|1|9999999999|126.2", "4|SOLA||30|1|9999999999|100"));
  const Lineafac& l = lineafac;
  // A sales price is the discounted price itself, 1.15 x 0.85 = 0.9775, not one divided back from
  // the total as for suppliers. The line total rounds to 6.84 in euros and to 7 in pesetas, and
  // 21% on top gives the 8.28 and 8 above.
  EXPECT_THAT(rows({l.tarifa_l, l.precio_sin, l.dto, l.precio, l.total_l, l.albaran}, l.numero < 3),
              ElementsAre("5|1.15|15|0.9775|6.84|5", "5|1.15|15|0.9775|7|0"));
  const Clientes& c = clientes;
  EXPECT_THAT(rows({c.tipoiva, c.pago, c.copias, c.madre, c.tipomad}, c.codigo == "NUÑEZ"),
              ElementsAre("1|30|1|NUÑEZ|1"));
  // The debt of invoice 3 follows the header to MADRE, and is held in riesgo_ef rather than
  // riesgo_f.
  EXPECT_THAT(rows({cli2.riesgo_f, cli2.riesgo_ef}, cli2.codigo == "MADRE"),
              ElementsAre("0|126.2"));
  EXPECT_THAT(result.findings, HasSubstr("Factura 4: No existe el cliente madre «NADIE»"));
  expect_sound_books();
}

TEST_F(Intake, TotalsAsTheStoredDocumentsAreTotalled) {
  set_company({empresa.recargo = true, empresa.cascada = true});
  for (const IntakeKind* kind : {&client_intake(), &supplier_intake()}) {
    const char* party = kind == &client_intake() ? "C2" : "P2";
    // Line amounts such as 3 x 10.011 = 30.033 need rounding, so a different order of adding and
    // rounding would show in the totals. The old date also brings in tax rates other than the 21%
    // of the other tests.
    take_in(*kind, fmt::format("row('1', '{}', 'A%d' % k, price=k * 3.337, qty=k, "
                               "day=date(2011, 5, 5)) for k in range(1, 6)",
                               party));
    const auto imported = rows(kind->headers.columns());
    const auto total = kind == &client_intake() ? resuma : resumap;
    // Totals the stored invoice again in place. Comparing all header columns before and after
    // catches a difference in any figure, not just in the grand total.
    ASSERT_TRUE(total(s, kind->headers.name(), {"A", 1}));
    EXPECT_EQ(rows(kind->headers.columns()), imported);
  }
}

// Only series A of the current company counts for the next number, so the run starts at 41 despite
// the 90 of series B and the 95 of company 0002.
TEST_F(Intake, GroupsAdjacentRowsAndNumbersThemAfterTheSeries) {
  add(entrada, {entrada.serie = "A", entrada.numero = 40});
  add(entrada, {entrada.serie = "B", entrada.numero = 90});
  add(entrada, {entrada.empresa = "0002", entrada.serie = "A", entrada.numero = 95});
  const IntakeResult result = take_in(supplier_intake(), R"(row(*key) for key in [
      ('', ''), ('0', ''), ('7', 'P1'), ('007', 'P1'), ('8', 'P1'), ('7', 'P1'), ('7', 'P2'),
      ('A-1', 'P2'), ('A-2', 'P2'), ('2026/1', 'P2'), ('2026/2', 'P2'),
      ('9', '1234567890a'), ('9', '1234567890b')])");

  EXPECT_EQ(std::pair(result.first, result.last), std::pair(Int{41}, Int{51}));
  // A new invoice starts whenever the number or the supplier differs from the row before. 7 and
  // 007 share invoice 43, but the 7 that returns after 8 becomes 45, and the same 7 for P2 becomes
  // 46. A number with other characters is compared as text, so A-1 and A-2 stay apart. The last
  // two suppliers differ only in their eleventh character, beyond the ten that a code holds, and
  // so share 51.
  EXPECT_THAT(rows({lineaent.numero, lineaent.linea}),
              ElementsAre("41|1", "42|1", "43|1", "43|2", "44|1", "45|1", "46|1", "47|1", "48|1",
                          "49|1", "50|1", "51|1", "51|2"));
}

TEST_F(Intake, CreatesMissingArticlesWithTheirSearchCodes) {
  // Search codes that point to N2 although no such article exists, and an N3 that exists only in
  // size XL. Neither may pass for the plain article, so the run has to create both.
  add(cod_art, {cod_art.codigo = "VIEJO", cod_art.raiz = "N2"});
  add(cod_art, {cod_art.codigo = "8412345678905", cod_art.tipo_cod = "B", cod_art.raiz = "N2"});
  add(articulo, {articulo.raiz = "N3", articulo.talla = "XL"});
  take_in(supplier_intake(), R"(
      row('1', 'P1', 'N2', '', iva=4),
      row('1', 'P1', 'N3', 'Señal de tráfico reflectante', iva=2),
      row('1', 'P1', 'N234567890123456a', 'Largo'),
      row('1', 'P1', 'N234567890123456b', 'Otro', iva=3, price=8))");

  const Articulo& a = articulo;
  // The two long codes agree in their first 16 characters, which is all that a code holds, so they
  // are one article. The first row names and taxes it. The row that creates an article leaves its
  // cost at 0; the second row then finds the article there and leaves its price, 8.
  EXPECT_THAT(
      rows({a.raiz, a.descrip, a.tipo_iva, a.familia, a.catego, a.largo, a.ancho, a.alto, a.kilos,
            a.en_eurodf, a.prec_coste},
           a.raiz >= "N2" && a.raiz < "O" && a.talla == ""),
      ElementsAre("N2||4|1|1|1|1|1|1|1|0", "N3|Señal de tráfico reflectante|2|1|1|1|1|1|1|1|0",
                  "N234567890123456|Largo|1|1|1|1|1|1|1|1|8"));
  // The old codes of N2 are replaced by its own. A description adds a second code, of type D, cut
  // to 25 characters; the empty description of N2 adds none.
  EXPECT_THAT(rows({cod_art.raiz, cod_art.tipo_cod, cod_art.codigo, cod_art.descripcio},
                   cod_art.raiz == "N2" || cod_art.raiz == "N3"),
              ElementsAre("N2|C|N2|", "N3|C|N3|Señal de tráfico reflectante",
                          "N3|D|Señal de tráfico reflecta|Señal de tráfico reflectante"));
  expect_sound_books();
}

// The parties and articles that a run creates are in the books' currency, as those that a user
// creates are, whatever the currency of the invoice that brought them.
TEST_F(Intake, CreatesPartiesAndArticlesInTheBooksCurrency) {
  for (const char* books : {"E", "P"}) {
    SCOPED_TRACE(books);
    set_company({empresa.defecto = books});
    // Wrapping one side in std::string compares the text, where two plain literals would compare
    // as pointers.
    const std::string in_books = books == std::string("E") ? "1|1" : "0|0";
    // Each pass uses codes of its own, since a party or article left by the first pass would not
    // be created again. The supplier invoice is in pesetas and the client one in euros, so in each
    // pass one of them differs from the books' currency.
    take_in(supplier_intake(), fmt::format("row('{0}', 'NP{0}', 'NA{0}', euros=False)", books));
    take_in(client_intake(), fmt::format("row('{0}', 'NC{0}', 'NB{0}')", books));
    EXPECT_THAT(
        rows({proveedo.en_euro, proveedo.en_eurodf}, proveedo.codigo == "NP" + std::string(books)),
        ElementsAre(in_books));
    EXPECT_THAT(
        rows({clientes.en_euro, clientes.en_eurodf}, clientes.codigo == "NC" + std::string(books)),
        ElementsAre(in_books));
    EXPECT_THAT(rows({articulo.en_euro, articulo.en_eurodf},
                     articulo.raiz == "NA" + std::string(books) ||
                         articulo.raiz == "NB" + std::string(books)),
                ElementsAre(in_books, in_books));
  }
}

TEST_F(Intake, TheLastRowLeavesItsPriceInTheArticlesOwnMoney) {
  // From here the cost of A3 is kept in pesetas, while A1 and A2 stay in euros.
  db.update(articulo, {articulo.en_eurodf = false}, articulo.raiz == "A3");
  constexpr std::string_view kRows = R"(
      row('1', 'X', 'A1', price=5), row('1', 'X', 'A1', price=1.15, dto=15),
      row('1', 'X', 'A3', price=2), row('2', 'X', 'A2', price=332.772, dto=50, euros=False))";
  const auto prices = [&] {
    return rows({articulo.prec_coste, articulo.p_venta[0]}, articulo.raiz <= "A3");
  };
  take_in(supplier_intake(), kRows);
  // Purchases leave the discounted price, and the last row of an article wins: A1 gets 1.15 x 0.85
  // = 0.9775, not 5. A2 is bought at 166.386 pesetas after its discount, which is 1 euro. The 2
  // euros of A3 become 332.772 pesetas.
  EXPECT_THAT(prices(), ElementsAre("0.9775|0", "1|0", "332.772|0"));
  take_in(client_intake(), kRows);
  // Sales leave the price before discount and do not touch the cost. The currency is that of the
  // company's price list, not the article's: A3 gets 2 euros although its cost is in pesetas.
  EXPECT_THAT(prices(), ElementsAre("0.9775|1.15", "1|2", "332.772|2"));

  set_company({empresa.venta[0] = "P"});
  // The client table is still in the folder, so this takes in the same rows again, now with the
  // list in pesetas: 1.15 x 166.386 = 191.3439.
  run(client_intake());
  EXPECT_THAT(prices(), ElementsAre("0.9775|191.3439", "1|332.772", "332.772|332.772"));

  // An article that the run creates keeps its cost in the books' money.
  set_company({empresa.defecto = "P"});
  // The first row creates N5 and leaves no cost; the second leaves its 2 euros, 332.772 pesetas.
  take_in(supplier_intake(), "row('3', 'X', 'N5', price=1), row('3', 'X', 'N5', price=2)");
  EXPECT_THAT(rows({articulo.en_eurodf, articulo.prec_coste}, articulo.raiz == "N5"),
              ElementsAre("0|332.772"));
}

TEST_F(Intake, NamesAnInvoiceThatItCannotTotalAmongManyFindings) {
  const IntakeResult result = take_in(supplier_intake(), R"(
      row('F%d' % k, 'P4', day=date(1989, 12, 31) if k == 30 else date(2026, 1, 15))
      for k in range(1, 42))");

  // The invoice is stored with its sum but without a total, and so without instalments. The other
  // 40 get one each.
  EXPECT_THAT(rows({entrada.a_suma[0], entrada.total}, entrada.numero == 30), ElementsAre("100|0"));
  EXPECT_FALSE(db.exists(lindeu2, lindeu2.numero == 30));
  EXPECT_EQ(db.count(lindeu2), 40);
  // Findings of one sort are cut after the seventh: 40 payments give seven lines and "33 more".
  // The failure of invoice 30 is of another sort and must not vanish in that remainder.
  EXPECT_THAT(result.findings,
              AllOf(HasSubstr("Factura 7: Creado pago nº          7 por importe de        121\r"
                              "... y 33 más\r"),
                    HasSubstr("Factura 30: NO SE HAN CALCULADO LOS TOTALES. FECHA ANTERIOR AL "
                              "ULTIMO CAMBIO DE IVA (F30)")));
  expect_sound_books({.instalments = {{"A", 30}}});
}

TEST_F(Intake, NamesAnInvoiceWhoseDebtItMayNotRebuild) {
  // A payment by hand, left from an invoice of that number that is gone.
  add(pagos, {pagos.serie = "A", pagos.factura = 1, pagos.numero = 1, pagos.cliente = "P1",
              pagos.importe_c = 50, pagos.automatico = "N", pagos.en_euro = true});
  d1rp(s, Bucket::invoices, "P1", 50, true);
  const IntakeResult result = take_in(supplier_intake(), "row('1', 'P1'), row('2', 'P1')");

  // The payment by hand blocks the instalments of invoice 1 alone. The run still books it, names
  // it in two findings and goes on with invoice 2.
  EXPECT_THAT(rows({lindeu2.numero}), ElementsAre("2"));
  EXPECT_EQ(result.findings,
            "Factura 1: HAY PAGOS DE ESTA FACTURA\rFactura 1: NO SE HA RECALCULADO LA DEUDA");
  expect_sound_books({.instalments = {{"A", 1}}});
}

TEST_F(Intake, RefusesABadTableAndWritesNothing) {
  const IntakeKind& kind = supplier_intake();
  const auto path = folder / "FACTURAS_PROVEEDOR.dbf";
  const test::Figures before = census();
  // Runs the table that is now in the folder, and checks that the refusal gives the file, the
  // reason and the fact that nothing was taken in. The census then proves it, and no message may
  // have been shown on the way.
  const auto expect_refusal = [&](const char* reason) {
    EXPECT_THAT(run(kind).refusal, AllOf(HasSubstr("FACTURAS_PROVEEDOR"), HasSubstr(reason),
                                         HasSubstr("NO SE HA INCORPORADO NINGUNA FACTURA")));
    EXPECT_EQ(census(), before) << reason;
    EXPECT_EQ(said(), "");
  };
  expect_refusal("no existe");
  replace_file(path, std::string(500, 'x'));
  expect_refusal("no es una tabla DBF");
  write_dbf(path, {client_intake().columns.all()});
  expect_refusal("falta la columna «cod_provee»");
  DbfColumns mistyped = kind.columns.all();
  mistyped[find_column(mistyped, "fec_fact").value()].type = ColumnType::text;
  write_dbf(path, {mistyped});
  expect_refusal("la columna «fec_fact» debe ser de fecha");

  // A table whose rows are all deleted counts as empty.
  make_table(kind, "row('1', 'P1')", "deleted=[0]");
  expect_refusal("no tiene ninguna fila");
  // Invoice 1 alone would create a supplier and an article, so the unchanged census shows that a
  // fault in a later row keeps these out too.
  make_table(kind,
             "row('1', 'NUEVO', 'N9', pago='CO'), row('2', 'P1'), row('2', 'P1', euros=False)");
  expect_refusal("en la fila 3, la factura «2» mezcla euros y pesetas");
  make_table(kind, "row('1', 'P1', note='12345678901')");
  expect_refusal("en la fila 1, el número de la columna «albaran»");
  // Whatever width the file gives a number, it must fit the invoice's column, and no longer
  // number is taken for 0. The first invoice is sound: the table is refused whole.
  const struct {
    const char* column;
    Value value;
    const char* reason;
  } too_large[] = {
      {"precio", Decimal::parse('1' + std::string(30, '0')).value(),
       "la columna «precio» no cabe en 14 posiciones con 4 decimales"},
      {"precio", 1'000'000'000, "la columna «precio»"},
      {"precio", 0.00001_d, "la columna «precio»"},
      {"cantidad", -10'000'000, "la columna «cantidad» no cabe en 12 posiciones con 3 decimales"},
      {"dto_compra", 1000, "la columna «dto_compra» no cabe en 6 posiciones con 2 decimales"},
      {"tipo_iva", 10, "la columna «tipo_iva»"},
      {"albaran", std::string(254, '9'), "la columna «albaran» tiene más de diez cifras"},
  };
  // The replacement has the same 12 characters as the number it overwrites, so the records keep
  // their length. 1E199 still fits in a double and 1E399 does not; both must be refused as too
  // large.
  for (const char* written : {"       1E199", "       1E399"}) {
    make_table(kind, "row('1', 'P1'), row('2', 'P1', price=Decimal('123.4567'))");
    replace_file(path, replace_all(read_file(path), "    123.4567", written));
    expect_refusal("en la fila 2, el número de la columna «precio» no cabe");
  }
  for (const auto& c : too_large) {
    SCOPED_TRACE(c.column);
    make_table(kind, "row('1', 'P1'), row('2', 'P1')");
    DbfTable table = read_dbf(path);
    const std::size_t column = find_column(table.columns, c.column).value();
    // Width 0 frees the column from the width it was created with, so that the long values can be
    // written, and five decimals keep 0.00001 from becoming 0 in the file.
    table.columns[column].width = 0;
    table.columns[column].decimals = std::max(table.columns[column].decimals, 5);
    table.rows[1][column] = c.value;
    write_dbf(path, table);
    expect_refusal(c.reason);
    EXPECT_THAT(run(kind).refusal, HasSubstr("en la fila 2")) << c.column;
  }
  // Found after the first invoice, with a new supplier and article, has been written.
  make_table(kind, "row('1', 'NUEVO', 'N9'), row('2', 'P1'), row('3', 'P1')");
  std::string bytes = read_file(path);
  // Reads a 16-bit little-endian number of the DBF header. The casts matter because a plain char
  // may be negative, which would spoil the bits of the result.
  const auto word_at = [&](std::size_t at) {
    return std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8;
  };
  // Byte 8 of the header holds the header's length and byte 10 that of a record, so this is the
  // first byte of the third record: its deletion mark, which may be a space or an asterisk.
  bytes[word_at(8) + 2 * word_at(10)] = 'X';
  replace_file(path, bytes);
  expect_refusal("la fila 3 está dañada");

  make_table(kind, "row('1', 'P1')");
  DbfTable table = read_dbf(path);
  // The row is copied first, because assign may not be given a reference to an element of the
  // vector it replaces.
  table.rows.assign(10'000, Values(table.rows.front()));
  write_dbf(path, table);
  expect_refusal("en la fila 10000, la factura «1» tiene más de 9999 líneas");
  // One row fewer gives exactly 9999 lines, which are accepted. The invoice gets number 1, so the
  // refused runs used up no numbers.
  table.rows.pop_back();
  write_dbf(path, table);
  EXPECT_EQ(run(kind).last, 1);

  // The widest number that the invoices take.
  make_table(kind, "row('1', 'P1'), row('2', 'P1')");
  DbfTable widest = read_dbf(path);
  widest.columns[find_column(widest.columns, "precio").value()].width = 0;
  // Nine digits, the point and four decimals fill the 14 positions exactly.
  widest.rows[1][find_column(widest.columns, "precio").value()] = 999999999.9999_d;
  write_dbf(path, widest);
  EXPECT_EQ(run(kind).refusal, "");
  EXPECT_THAT(rows({lineaent.precio_sin}), testing::Contains("999999999.9999"));
}

TEST_F(Intake, RunsOnlyOnLocalTablesThatNobodyElseHolds) {
  make_table(supplier_intake(), "row('1', 'P1')");
  s.sys_bd = StorageMode::transact_sql;
  EXPECT_THAT(run(supplier_intake()).refusal, HasSubstr("sólo trabaja con tablas locales"));
  s.sys_bd = StorageMode::local;

  // A second connection to the same folder stands for another user. A lock on either the headers
  // or the lines is enough to refuse the run.
  const auto other = Database::open(folder.path(), all_tables());
  for (const Table* table : TableList{&entrada, &lineaent}) {
    const Locks::Lock held = other->locks().lock_file(*table);
    EXPECT_THAT(run(supplier_intake()).refusal, HasSubstr(kFileInUse));
  }
  EXPECT_FALSE(db.exists(entrada));

  // Called from within the run, where the other user must fail to get the headers. Once the run is
  // over the lock must be free again.
  const auto meddle = [&](Int, Int) { EXPECT_FALSE(other->locks().lock_file(entrada)); };
  EXPECT_EQ(run(supplier_intake(), meddle).last, 1);
  EXPECT_TRUE(other->locks().lock_file(entrada));
}

TEST_F(Intake, AKilledRunLeavesNothing) {
  // 600 rows make 150 invoices of four lines, for 15 suppliers and 90 articles. As 40 is a
  // multiple of 4, the supplier never changes within an invoice.
  make_table(
      supplier_intake(),
      "row(str(k // 4), 'N%d' % (k // 40), 'N%d' % (k % 90), pago='CO') for k in range(600)");
  const test::Figures before = census();
  // Kills the run at its first row, midway, and after its last row but before the commit.
  for (const Int fatal_row : {1, 333, 600}) {
    const auto run_until_killed = [&] {
      // The killed run happens in a child process, which opens its own connection, since an SQLite
      // connection must not be carried across a fork.
      const auto own = Database::open(folder.path(), all_tables());
      // With so small a cache, the run's pages reach the disk long before its commit.
      ASSERT_TRUE(own->connection().run("PRAGMA cache_size=10"));
      Session session(*own);
      test::start_session(session, folder.path());
      run_intake(session, supplier_intake(), "FACTURAS_PROVEEDOR", [&](Int done, Int) {
        if (done >= fatal_row) raise(SIGKILL);
      });
    };
    EXPECT_EXIT(run_until_killed(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(census(), before);
  }
  // The full run starts at number 1, so the killed runs left no numbers behind either.
  EXPECT_EQ(run(supplier_intake()).last, 150);
  expect_sound_books();
}

TEST_F(Intake, TakesInTheSampleTablesAndNeverOverwritesATable) {
  make_table(client_intake(), "row('1', 'C1')");
  write_demo_import_tables(folder.path());
  // The sample supplier table was written, but the client table made here was kept: it gives one
  // invoice.
  EXPECT_EQ(run(supplier_intake()).last, 3);
  EXPECT_EQ(run(client_intake()).last, 1);

  std::filesystem::remove(folder / "FACTURAS_CLIENTES.dbf");
  write_demo_import_tables(folder.path());
  // With that table gone the sample is written. It continues after invoice 1, so ending at 3 means
  // two invoices.
  EXPECT_EQ(run(client_intake()).last, 3);
  expect_sound_books();
}

}  // namespace
}  // namespace compras
