/*
 * Fills the first company with a small set of sample data in a single transaction. The rows go in
 * through `add`, which stamps the company's code on them, while the company itself already exists
 * and is only updated. The steps run from what is named to what names it: payment methods and
 * currencies come before the suppliers and clients that quote their codes, and article families
 * before articles. The codes are literals repeated between the functions, so a change to one, such
 * as "3060" or "USD", has to be made wherever it is quoted.
 */
#include "platform/tables/cursor.h"
#include "schema/company.h"
#include "schema/currencies.h"
#include "schema/first_start.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/stock.h"

namespace compras::schema {
namespace {

using Text = std::string_view;

/// Adds a row to the first company, whose code every table keeps in `empresa`.
template <typename AnyTable>
void add(Database& db, const AnyTable& table, Assignments values) {
  // `values` is the function's own copy, so the caller's list does not gain the company. Callers
  // leave `empresa` out, or the column would be assigned twice.
  values.push_back(table.empresa = kFirstCompany);
  db.insert(table, values);
}

// Relies on the company row that first_start has added, and on its warehouse "1"; the one added
// here is therefore "2".
void describe_company(Database& db) {
  const Empresa& e = empresa;
  Assignments company{e.nombre = "SUMINISTROS DEL EBRO, S.L.",
                      e.codigonif = "B50123456",
                      e.calle = "Polígono Malpica, calle E, 14",
                      e.cp = "50016",
                      e.poblacion = "Zaragoza",
                      e.provincia = "Zaragoza",
                      e.por = true,
                      e.reparancel = true};
  // The position in these lists is the number of the expense, so they must stay aligned. "Flete",
  // the first, has VAT bracket 1 at customs, 0 outside it, and counts in the statistical value;
  // "Despacho de aduana", the third, has bracket 1 outside customs only.
  assign(company, e.nombre_gasto, {"Flete", "Seguro", "Despacho de aduana", "Transporte interior"});
  assign(company, e.t_a, {1, 1});
  assign(company, e.t_na, {0, 0, 1, 1});
  assign(company, e.ve, {true, true});
  assign(company, e.rep, {true, true, true, true});
  db.update(e, company, e.empresa == kFirstCompany);
  add(db, almacen,
      {almacen.codigo = "2", almacen.descripcio = "TIENDA DEL CENTRO", almacen.en_euro = true});
}

void add_payment_methods(Database& db) {
  // One instalment: a percentage of the amount and the days until it falls due. The defaults at
  // the end let most entries stop at the description; "CO" spells out the first "N" only to reach
  // the "S" after it.
  struct Rule {
    Decimal porcentaje;
    Int dias;
    Text descrip;
    Text recibido = "N";
    Text cobrado = "N";
  };
  struct Method {
    Text code;
    Text name;
    std::vector<Rule> rules;
  };
  // The percentages of a method add up to 100. Three equal parts cannot do so with two decimals,
  // so the last one takes the remainder: 33.33 + 33.33 + 33.34.
  const Method methods[] = {
      {"CO", "AL CONTADO", {{100, 0, "Contado", "N", "S"}}},
      {"30", "TRANSFERENCIA A 30 DÍAS", {{100, 30, "Transferencia"}}},
      {"3060",
       "RECIBOS A 30 Y 60 DÍAS",
       {{50, 30, "Recibo 1 de 2", "S"}, {50, 60, "Recibo 2 de 2", "S"}}},
      {"3P",
       "TRES PLAZOS: 30, 60 Y 90 DÍAS",
       {{33.33_d, 30, "Plazo 1 de 3"},
        {33.33_d, 60, "Plazo 2 de 3"},
        {33.34_d, 90, "Plazo 3 de 3"}}},
  };
  const Linpago& l = linpago;
  for (const auto& [code, name, rules] : methods) {
    add(db, fpago, {fpago.numero = code, fpago.descripcio = name, fpago.en_euro = true});
    for (Int linea = 1; const Rule& rule : rules) {
      // The account is filled in only for an instalment marked as `cobrado`, which here is the one
      // of "CO"; the others leave it empty.
      add(db, l,
          {l.numero = code, l.linea = linea++, l.porcentaje = rule.porcentaje, l.dias = rule.dias,
           l.diasmax = rule.dias, l.descrip = rule.descrip, l.recibido = rule.recibido,
           l.cobrado = rule.cobrado, l.cuentacob = rule.cobrado == "S" ? "570000000" : ""});
    }
  }
}

void add_imports(Database& db) {
  add(db, divisa,
      {divisa.codigo = "USD", divisa.nombre = "DÓLAR ESTADOUNIDENSE", divisa.abrevia = "$",
       divisa.redondeo = 2});
  // A rate holds from its date on, so two rows give two periods: 100 dollars cost 89 euros from 1
  // January 2020 and 92 from 1 January 2025.
  for (const auto& [year, rate] : {std::pair{2020, 0.89_d}, {2025, 0.92_d}}) {
    add(db, cambios,
        {cambios.divisa = "USD", cambios.fecha = Date(year, 1, 1), cambios.compra = rate,
         cambios.en_euro = true});
  }
  add(db, aduana, {aduana.codigo = "AD1", aduana.nombre = "TRÁNSITOS DEL MEDITERRÁNEO, S.A."});
}

// Filled by position in the calls below, so the order of the members matters. `pais` comes last
// because it is the one that may be left out.
struct Address {
  Text codigo, nombre, cif, calle, dp, localidad;
  Text pais = "España";
};

/// A party with national VAT, unless `conditions` say otherwise.
void add_party(Database& db, const Party& p, const Address& a, const Assignments& conditions) {
  // The common values are inserted first and the conditions written over them in a second step,
  // because they may set the same column: P3 goes in with `tipoiva` 1 and ends with 4. In one
  // insert that column would appear twice.
  add(db, p,
      {p.codigo = a.codigo, p.nombre = a.nombre, p.cif = a.cif, p.calle = a.calle, p.dp = a.dp,
       p.localidad = a.localidad, p.pais = a.pais, p.tipoiva = 1, p.en_euro = true,
       p.en_eurodf = true});
  // Company and code together pick out the row just inserted, since codes are kept per company.
  db.update(p, conditions, p.empresa == kFirstCompany && p.codigo == a.codigo);
}

void add_suppliers(Database& db) {
  // Each supplier shows a different case: P1 plain terms, P2 discounts and a risk limit, P3 a
  // foreign currency, P4 a withholding.
  const Proveedo& p = proveedo;
  add_party(db, p,
            {"P1", "FERRETERÍA INDUSTRIAL DEL NORTE, S.A.", "A48112233", "Ribera de Axpe, 27",
             "48950", "Erandio"},
            {p.pago = "30"});
  add_party(db, p,
            {"P2", "ACEITES Y CONSERVAS MUÑOZ, S.L.", "B23445566", "Carretera de Úbeda, km 3",
             "23440", "Baeza"},
            {p.pago = "3060", p.dto_c = 5, p.dto_pp = 2, p.riesgo_l = 20000});
  add_party(db, p,
            {"P3", "GREAT PLAINS TOOL WORKS INC.", "US470812345", "1200 Harbor Road", "68102",
             "Omaha", "Estados Unidos"},
            {p.pago = "3P", p.divisa = "USD", p.tipoiva = 4, p.tipoiva2 = 1, p.idioma = "1"});
  add_party(
      db, p,
      {"P4", "TRANSPORTES IBÁÑEZ", "17123456K", "Avenida de Cataluña, 210", "50014", "Zaragoza"},
      {p.pago = "CO", p.retencion = 1, p.claveret = "H"});
}

void add_clients(Database& db) {
  const Clientes& c = clientes;
  // `madre` repeats the client's own code in both rows. The two differ in `recargo`, "N" for one
  // and "S" for the other.
  add_party(db, c,
            {"C1", "CONSTRUCCIONES MONCAYO, S.L.", "B50778899", "Paseo de la Constitución, 8",
             "50500", "Tarazona"},
            {c.pago = "30", c.recargo = "N", c.madre = "C1", c.tipomad = 1});
  add_party(db, c, {"C2", "ULTRAMARINOS PEÑA", "18012345T", "Coso Alto, 41", "22003", "Huesca"},
            {c.pago = "CO", c.recargo = "S", c.madre = "C2", c.tipomad = 1});
}

void add_articles(Database& db) {
  struct Article {
    Text raiz, descrip, familia;
    Int tipo_iva;
    Decimal prec_coste;
    // Columns that only some articles set. They must not repeat one of the common columns, since
    // both lists end up in the same insert.
    Assignments traits = {};
  };
  const Articulo& a = articulo;
  const Article articles[] = {
      {"A1", "TORNILLO HEXAGONAL M8, CAJA DE 100", "1", 1, 10},
      {"A2", "ACEITE DE OLIVA VIRGEN EXTRA, 5 L", "2", 2, 25},
      {"A3", "HARINA DE TRIGO, SACO DE 25 KG", "2", 3, 12.5_d},
      {"A4", "JUEGO DE LLAVES DE VASO", "1", 1, 46, {a.descrip_i = "SOCKET WRENCH SET"}},
      {"L1", "TOMATE TRITURADO, CAJA DE 12", "2", 2, 8.4_d, {a.tipo_prod = 1}},
      {"N1", "TALADRO PERCUTOR DE 900 W", "1", 1, 89.9_d, {a.tipo_prod = 2}},
      {"S1", "PORTES Y DESCARGA", "3", 1, 60, {a.servicio = true}},
  };
  for (const auto& [code, name] :
       {std::pair{"1", "FERRETERÍA"}, {"2", "ALIMENTACIÓN"}, {"3", "SERVICIOS"}}) {
    add(db, familia, {familia.codigo = code, familia.nombre = name});
  }
  for (const Article& article : articles) {
    // `kilos` multiplies the total of every purchase line, so 1 leaves that total as it is.
    Assignments values{a.raiz = article.raiz,
                       a.descrip = article.descrip,
                       a.familia = article.familia,
                       a.tipo_iva = article.tipo_iva,
                       a.prec_coste = article.prec_coste,
                       a.kilos = 1,
                       a.largo = 1,
                       a.ancho = 1,
                       a.alto = 1,
                       a.en_euro = true,
                       a.en_eurodf = true};
    values.insert(values.end(), article.traits.begin(), article.traits.end());
    add(db, a, values);
    // Two search codes for each article, so that it is found by code or by description: S1 gets
    // "S1" as kind "C" and "PORTES Y DESCARGA" as kind "D". They go in after the article, to which
    // cod_art rows belong.
    for (const auto& [kind, code] : {std::pair{"C", article.raiz}, {"D", article.descrip}}) {
      add(db, cod_art,
          {cod_art.codigo = code, cod_art.tipo_cod = kind, cod_art.descripcio = article.descrip,
           cod_art.raiz = article.raiz});
    }
  }
}

}  // namespace

bool add_demo_data(Database& db) {
  return db.transact_if([&] {
    // Looked up inside the transaction and before the first write, so a refusal leaves nothing
    // half done. Any one of the three is enough to refuse.
    if (db.exists(proveedo, proveedo.empresa == kFirstCompany) ||
        db.exists(articulo, articulo.empresa == kFirstCompany) ||
        db.exists(fpago, fpago.empresa == kFirstCompany)) {
      return false;
    }
    describe_company(db);
    add_payment_methods(db);
    add_imports(db);
    add_suppliers(db);
    add_clients(db);
    add_articles(db);
    return true;
  });
}

}  // namespace compras::schema
