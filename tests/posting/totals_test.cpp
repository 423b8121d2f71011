/*
 * Checks the rate that discount_rate makes of three discounts, the totals that resumap (purchases)
 * and resuma (sales) store in a document's header, and the amounts and currency names that
 * CurrencyDisplay gives. The document helper writes a header and its lines, a test adjusts the
 * rows, and the totals call adds the lines up by tax bracket. The stored columns are then compared
 * as one text joined with bars, read back from the first row of the table.
 */
#include <gmock/gmock.h>

#include "posting/currency_display.h"
#include "posting/stored_totals.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "schema/stock.h"
#include "support/books.h"

namespace compras {
namespace {

using namespace schema;
using test::rows_of;
using testing::ElementsAre;

const DocumentKey kFirst{"A", 1};

TEST(DiscountRate, CompoundsOrAdds) {
  EXPECT_EQ(discount_rate({10, 0, 2}, true), 11.8_d);
  EXPECT_EQ(discount_rate({10, 0, 2}, false), 12);
  // The middle rate works the other way from the two beside it: 10 - 5 + 2 = 7 when added, and 1 -
  // 0.90 x 1.05 x 0.98 = 7.39 % when compounded.
  EXPECT_EQ(discount_rate({10, 5, 2}, true), 7.39_d);
  EXPECT_EQ(discount_rate({10, 5, 2}, false), 7);
}

struct StoredTotals : testing::Test, test::Books {
  /// Document A/1, of today and in euros, with a line for each article and amount.
  void document(const DocumentHeader& header, const DocumentLine& lines, std::string_view party,
                std::initializer_list<std::pair<const char*, Decimal>> amounts) {
    add(header, {header.serie = "A", header.numero = 1, header.party = party,
                 header.fecha = Date(2026, 1, 15), header.en_euro = true});
    // Not every header has an exchange rate; where there is one, 1 keeps the amounts in both
    // currencies equal until a test changes it.
    if (const AnyColumn* cambio = header.find_column("cambio"))
      db.update(header, {{cambio, 1}}, {});
    const AnyColumn* a_tot_l = lines.find_column("a_tot_l");
    for (const auto& [raiz, amount] : amounts) {
      add(lines, {lines.serie = "A",
                  lines.numero = 1,
                  lines.raiz = raiz,
                  lines.cantidad = 2,
                  {a_tot_l != nullptr ? a_tot_l : &lines.total_l, amount}});
    }
  }

  std::string stored(const ColumnList& columns) { return rows_of(db, columns).at(0); }
};

TEST_F(StoredTotals, OfASupplierInvoiceInBothCurrencies) {
  set_company({empresa.recargo = true, empresa.cascada = true});
  add(articulo, {articulo.raiz = "SIETE", articulo.tipo_iva = 7});
  // SIETE's tax type 7 and NADA count in the first bracket with A1: 60.004 + 30 + 10 = 100.004.
  document(entrada, lineaent, "P1", {{"A1", 60.004_d}, {"SIETE", 30}, {"NADA", 10}, {"A2", 50}});
  db.update(entrada,
            {entrada.dto_c = 10, entrada.dto_p = 2, entrada.a_rec[2] = 12.5_d, entrada.rec_fin = 2,
             entrada.a_impret = 15, entrada.cambio = 1.5_d},
            {});

  ASSERT_TRUE(resumap(s, "ENTRADA", kFirst));
  const auto bracket = [&](std::size_t k) {
    return stored({entrada.a_suma[k], entrada.a_dto[k], entrada.a_base[k], entrada.a_iva[k],
                   entrada.a_re[k], entrada.suma[k], entrada.dto[k], entrada.recargo[k],
                   entrada.base[k], entrada.iva[k], entrada.re[k]});
  };
  // The second currency is converted figure by figure and not worked out again: the last amount is
  // 4.59 x 1.5 = 6.89, where 5.2 % of 132.30 would give 6.88. The base is likewise 88.20 x 1.5,
  // not 150.01 - 17.70.
  EXPECT_EQ(bracket(0), "100.004|11.8|88.2|18.52|4.59|150.01|17.7|0|132.3|27.78|6.89");
  EXPECT_EQ(bracket(1), "50|5.9|44.1|4.41|0.62|75|8.85|0|66.15|6.62|0.93");
  // No line falls here; the base is the surcharge a_rec[2] alone, and it is taxed: 4 % of 12.50 is
  // 0.50.
  EXPECT_EQ(bracket(2), "0|0|12.5|0.5|0.06|0|0|18.75|18.75|0.75|0.09");
  // 173.50 less 2 %. The withholding is converted, and not deducted.
  EXPECT_EQ(stored({entrada.a_total, entrada.total, entrada.impret}), "170.03|255.05|22.5");
  EXPECT_EQ(s.cursor(entrada)[entrada.numero], 1);
}

TEST_F(StoredTotals, TaxesGoByDateSeriesRegimeAndCurrency) {
  document(albpro, linalbp, "P1", {{"A1", 100.4_d}});
  // The regime picks the rates: tipoiva 3 uses iva[2][0], so 100.4 comes to 107.43.
  db.update(sistemad, {sistemad.iva[2][0] = 7}, {});
  // The first two cases sit on either side of a change of rates, 21 % on 1 September 2012 and 18 %
  // the day before. Without en_euro the total has no decimals.
  const struct {
    Date fecha;
    const char* serie;
    Int tipoiva;
    bool en_euro;
    Decimal total;
  } cases[] = {
      {Date(2012, 9, 1), "A", 1, true, 121.48_d}, {Date(2012, 8, 31), "A", 1, true, 118.47_d},
      {Date(1990, 1, 1), "A", 1, false, 118},     {Date(2026, 1, 1), "*1", 1, true, 100.4_d},
      {Date(2026, 1, 1), "A", 3, true, 107.43_d}, {Date(2026, 1, 1), "A", 0, true, 100.4_d},
      {Date(2026, 1, 1), "A", 5, true, 100.4_d},
  };
  for (const auto& c : cases) {
    db.update(proveedo, {proveedo.tipoiva = c.tipoiva}, {});
    db.update(albpro, {albpro.fecha = c.fecha, albpro.serie = c.serie, albpro.en_euro = c.en_euro},
              {});
    // The lines must follow the header's series, or the document would have none.
    db.update(linalbp, {linalbp.serie = c.serie}, {});
    ASSERT_TRUE(resumap(s, "albpro", {c.serie, 1}));
    EXPECT_EQ(s.cursor(albpro)[albpro.total], c.total);
  }
}

TEST_F(StoredTotals, AreRefusedWithAReason) {
  document(compra, lineacom, "P1", {{"A1", 100}});
  EXPECT_FALSE(resumap(s, "Factura", kFirst));
  EXPECT_FALSE(resuma(s, "compra", kFirst));
  EXPECT_EQ(said(), "Se ha solitado la resuma de factura / Se ha solitado la resuma de compra");
  // A missing document is refused without a message: the next said() has only the date's.
  EXPECT_FALSE(resumap(s, "compra", {"A", 2}));

  db.update(compra, {compra.fecha = Date(1989, 12, 31)}, {});
  EXPECT_FALSE(resumap(s, "compra", kFirst));
  EXPECT_EQ(said(), "NO SE HAN CALCULADO LOS TOTALES. / FECHA ANTERIOR AL ULTIMO CAMBIO DE IVA");
  db.erase(sistemad, {});
  EXPECT_FALSE(calculay(s, s.cursor(compra)));
  EXPECT_EQ(said(), "NO SE HAN CALCULADO LOS TOTALES. / NO ESTAN DEFINIDOS LOS TIPOS DE IVA");
  // The refusal comes after the lines are summed, so a_suma is stored while the total stays 0.
  EXPECT_EQ(stored({compra.a_suma[0], compra.total}), "100|0");
}

TEST_F(StoredTotals, OfASalesInvoiceDeductTheWithholdingAndAddTheSurcharge) {
  set_company({empresa.recargo = true});
  document(factura, lineafac, "C1", {{"A1", 600}, {"A1", 390}});
  db.update(lineafac, {lineafac.l_costem = 2.5_d}, {});
  db.update(factura, {factura.recargo[0] = 10, factura.p_reten = 15, factura.rec_fin = 2}, {});
  // The surcharge of 10 makes the base 1000, hence a tax of 210 and a withholding of 150. For C1,
  // 1000 + 210 - 150 = 1060, and 2 % more is 1081.2. The cost is 2 lines of 2 units at 2.5.
  for (const auto& [client, totals] : {std::pair{"C1", "990|210|0|150|1081.2|10"},
                                       {"C2", "990|210|52|150|1134.24|10"},
                                       {"NADIE", "990|0|0|150|867|10"}}) {
    db.update(factura, {factura.cliente = client}, {});
    ASSERT_TRUE(resuma(s, "factura", kFirst));
    EXPECT_EQ(stored({factura.suma[0], factura.iva[0], factura.re[0], factura.imp_ret,
                      factura.total, factura.costemed}),
              totals);
  }
  // A series that carries no taxes still has the withholding and the surcharge.
  db.update(factura, {factura.serie = "*A", factura.cliente = "C2"}, {});
  db.update(lineafac, {lineafac.serie = "*A"}, {});
  ASSERT_TRUE(resuma(s, "factura", {"*A", 1}));
  EXPECT_EQ(stored({factura.iva[0], factura.re[0], factura.imp_ret, factura.total}), "0|0|150|867");
}

TEST_F(StoredTotals, OfTheOtherSalesDocuments) {
  document(pedido, lineaped, "C1", {{"A2", 10}});
  document(albaran, lineaalb, "C1", {{"A2", 20}});
  document(plantill, lineapla, "C1", {{"A2", 30}});
  document(ofertas, lineaofe, "C1", {{"A2", 40}, {"A1", 1000}});
  // Only the line marked S counts in the offer, so A1's 1000 stays out and 40 plus 10 % gives 44.
  db.update(lineaofe, {lineaofe.suma = "S"}, lineaofe.raiz == "A2");
  // The salida is found by its number alone and bears no tax: 3 x 2.5 + 10 = 17.5.
  add(salidas, {salidas.numero = 1});
  add(linsal, {linsal.numero = 1, linsal.cantidad = 3, linsal.precio = 2.5_d});
  add(linsal, {linsal.numero = 1, linsal.cantidad = 1, linsal.precio = 10});

  for (const char* kind : {"pedido", "albaran", "plantill", "ofertas", "Salidas"}) {
    EXPECT_TRUE(resuma(s, kind, kFirst)) << kind;
  }
  EXPECT_THAT((std::array{stored({pedido.total}), stored({albaran.total}), stored({plantill.total}),
                          stored({ofertas.total}), stored({salidas.total})}),
              ElementsAre("11", "22", "33", "44", "17.5"));
}

TEST_F(StoredTotals, AreDisplayedInTheChosenCurrency) {
  const Decimal euros = 1000 * s.sy_c2;
  const Decimal pesetas = 166386;
  const CurrencyDisplay own{s, DisplayCurrency::own, true};
  EXPECT_THAT((std::array{own.v_s(1000), own.v_s(1000, false), own.v_c(1000), own.v_c(1000, false),
                          own.va(1000, false), own.vp(1000, true), own.ve(1000), own.v_e(1000)}),
              ElementsAre(1000, euros, pesetas, euros, 1000, pesetas, euros, 1000));
  EXPECT_THAT((std::array{own.moneda_s(), own.moneda_s(false), own.abrev_s(), own.abrev_c()}),
              ElementsAre("euros", "pesetas", "e", "p"));

  // v_s(1000) and v_c(1000) trade results with the display above, while v_c(1000, false) gives
  // euros in both.
  const CurrencyDisplay old{s, DisplayCurrency::pesetas, true};
  EXPECT_THAT((std::array{old.v_s(1000), old.v_c(1000), old.v_c(1000, false), old.va(1000, true)}),
              ElementsAre(pesetas, 1000, euros, pesetas));
  EXPECT_THAT((std::array{old.moneda_s(true), old.abrev_c(true), old.abrev()}),
              ElementsAre("pesetas", "e", "e"));
}

}  // namespace
}  // namespace compras
