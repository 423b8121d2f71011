// The mirrors of the master tables. The order of their columns is that of the statements.

#include "mirror/column_runs.h"
#include "mirror/mirrors.h"
#include "schema/administration.h"
#include "schema/company.h"
#include "schema/currencies.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/stock.h"

namespace compras {
namespace {

// For tables whose rows are found by company and code. Key values have to be given in that order,
// as they are matched to the key by position. No navigations are set, so Mirror::navigate returns
// at once for these mirrors.
Mirror code_mirror(const schema::CodeTable& t) {
  return {.table = t, .key = {t.empresa, t.codigo}, .columns = t.columns()};
}

// What customers and suppliers have in common: the key, three composed orders and the navigations.
// Only the column list differs, so the caller gives it. The pieces keep pointers to columns of
// `t`, which therefore has to live as long as the mirror.
Mirror party_mirror(const schema::Party& t, ColumnList columns) {
  // Ends each composed text, so that two parties of one company with the same name still have
  // different texts. Navigation looks for a text strictly beyond the present one and would
  // otherwise pass over the second of them. IND_NOMBRE is 40 + 10 = 50 wide, and IND_CIF 25 + 10 =
  // 35.
  const IndexColumn::Piece codigo{&t.codigo, 10};
  return {.table = t,
          .key = {t.empresa, t.codigo},
          .columns = std::move(columns),
          .index_columns = {{"IND_ANEXO", {{&t.anexo, 40}, codigo}},
                            {"IND_CIF", {{&t.cif, 25}, codigo}},
                            {"IND_NOMBRE", {{&t.nombre, 40}, codigo}}},
          .navigations = {"CODIGO", "IND_NOMBRE", "IND_ANEXO", "IND_CIF"}};
}

}  // namespace

// The key is the company alone. A key of one column does not count as per company, so the
// navigation by EMPRESA goes through the whole table and is not held to the current company.
const Mirror& sq_emp() {
  const auto& t = schema::empresa;
  // Built on the first call and then shared by later ones, as in the other functions here. The
  // reference stays valid until the program ends.
  static const Mirror mirror{.table = t,
                             .key = {t.empresa},
                             .columns = in_order({through(t.empresa, t.serie), t.foto, t.sonido,
                                                  t.memo, through(t.tipoiva, t.mirar_pdft)}),
                             .navigations = {"EMPRESA"}};
  return mirror;
}

// With an empty key, the key conditions are joined from no columns at all, and an update leaves
// out no column for being part of the key.
const Mirror& sq_sis() {
  const auto& t = schema::sistemad;
  static const Mirror mirror{.table = t, .key = {}, .columns = t.columns()};
  return mirror;
}

// The key does not begin with the company, so a user is found by `usuario` alone.
const Mirror& sq_usu() {
  const auto& t = schema::usuario;
  static const Mirror mirror{.table = t, .key = {t.usuario}, .columns = t.columns()};
  return mirror;
}

// The table has a company column, but the key does not begin with it, so navigation is not limited
// to the current company.
const Mirror& sq_der() {
  const auto& t = schema::derechos;
  // IND_CLAVE puts both key columns into one text of 3 + 10 = 13 characters, since a navigation
  // compares a single server column. The user "AB" with the program "X" gives "AB X" and nine
  // blanks.
  static const Mirror mirror{
      .table = t,
      .key = {t.usuario, t.programa},
      .columns = in_order({through(t.usuario, t.empresa), t.foto, t.memo, t.sonido, t.en_euro}),
      .index_columns = {{"IND_CLAVE", {{&t.usuario, 3}, {&t.programa, 10}}}},
      .navigations = {"IND_CLAVE"}};
  return mirror;
}

const Mirror& sq_con() {
  const auto& t = schema::consulta;
  static const Mirror mirror{.table = t, .key = {t.numero}, .columns = t.columns()};
  return mirror;
}

// The company stands second in the key, after `fich`. Callers have to give the values in this
// order, and is_per_company() is false for this mirror.
const Mirror& sq_ccc() {
  const auto& t = schema::cambiar;
  static const Mirror mirror{
      .table = t, .key = {t.fich, t.empresa, t.serie, t.numero}, .columns = t.columns()};
  return mirror;
}

// The index columns and navigations come from party_mirror. A column that is not in this list is
// neither inserted nor updated by the mirror, so a new column of the table has to be entered here
// wherever it lies outside the runs.
const Mirror& sq_cli() {
  const auto& t = schema::clientes;
  // The arrays of contacts are taken one person at a time: contacto, cargo and telc of 0, then of
  // 1, then of 2.
  static const Mirror mirror = party_mirror(t, in_order({through(t.empresa, t.nombre),
                                                         t.tipo,
                                                         t.anexo,
                                                         through(t.zona, t.fax),
                                                         t.contacto[0],
                                                         t.cargo[0],
                                                         t.telc[0],
                                                         t.contacto[1],
                                                         t.cargo[1],
                                                         t.telc[1],
                                                         t.contacto[2],
                                                         t.cargo[2],
                                                         t.telc[2],
                                                         through(t.calle_e, t.dp_e),
                                                         t.banco,
                                                         t.sucursal,
                                                         t.localida_b,
                                                         t.cuenta_b,
                                                         through(t.cc, t.tipoiva),
                                                         t.recargo,
                                                         t.dto_c,
                                                         t.dto_pp,
                                                         t.dto_lin,
                                                         t.comercial,
                                                         t.riesgo_l,
                                                         t.tarifa,
                                                         t.peticion,
                                                         t.concesion,
                                                         t.imp_pedido,
                                                         t.dia_pago,
                                                         through(t.memo, t.sonido),
                                                         t.madre,
                                                         t.tipomad,
                                                         t.horario,
                                                         t.proveedor,
                                                         t.importe_p,
                                                         t.enlazado,
                                                         through(t.maximo, t.serie),
                                                         t.pais,
                                                         t.pais_e,
                                                         t.portes,
                                                         t.agencia,
                                                         t.en_euro,
                                                         t.en_eurodf,
                                                         through(t.almacen, t.tv_pass)}));
  return mirror;
}

// Shares key, index columns and navigations with the customers, but has its own column list, in
// which some columns of the same name stand elsewhere: `zona`, for one, follows `horario` here.
const Mirror& sq_pro() {
  const auto& t = schema::proveedo;
  static const Mirror mirror = party_mirror(t, in_order({through(t.empresa, t.tipo),
                                                         through(t.calle, t.fax),
                                                         t.grado,
                                                         t.contacto[0],
                                                         t.cargo[0],
                                                         t.telc[0],
                                                         t.contacto[1],
                                                         t.cargo[1],
                                                         t.telc[1],
                                                         t.contacto[2],
                                                         t.cargo[2],
                                                         t.telc[2],
                                                         t.banco,
                                                         t.sucursal,
                                                         t.localidadb,
                                                         t.cuentab,
                                                         through(t.cc, t.pago),
                                                         t.dto_c,
                                                         t.dto_pp,
                                                         t.portes,
                                                         t.riesgo_l,
                                                         through(t.memo, t.sonido),
                                                         t.horario,
                                                         t.zona,
                                                         t.importe_p,
                                                         t.riesgo_p,
                                                         t.peticion,
                                                         t.concesion,
                                                         t.enlazado,
                                                         t.tipoiva,
                                                         t.pais,
                                                         through(t.divisa, t.claveret),
                                                         t.en_euro,
                                                         t.en_eurodf,
                                                         t.idioma}));
  return mirror;
}

// An article is one size and colour of a `raiz`, so the key has four columns. The detail tables
// are fetched by those same four, looked up by name, and each of them therefore needs columns with
// these names.
const Mirror& sq_art() {
  const auto& t = schema::articulo;
  // Callers choose a navigation by its position: 0 is IND_CODIGO, 3 is IND_DESCRIP, and 1, 2 and 4
  // are columns of the table itself. Changing the order changes what those numbers mean.
  // IND_CODIGO is 16 + 2 + 2 = 20 wide. IND_DESCRIP is 40 wide and takes 20 characters of the
  // description, so descriptions that differ only later are ordered by `raiz`, size and colour.
  static const Mirror mirror{
      .table = t,
      .key = {t.empresa, t.raiz, t.talla, t.color},
      .columns = in_order(
          {through(t.empresa, t.kit), through(t.memo, t.sonido), through(t.caja, t.tv_stock)}),
      .index_columns = {{"IND_CODIGO", {{&t.raiz, 16}, {&t.talla, 2}, {&t.color, 2}}},
                        {"IND_DESCRIP",
                         {{&t.descrip, 20}, {&t.raiz, 16}, {&t.talla, 2}, {&t.color, 2}}}},
      .navigations = {"IND_CODIGO", "REFERENCIA", "BARRAS", "IND_DESCRIP", "AUXILIAR"},
      .details = {&schema::linkit, &schema::exist, &schema::linkit2, &schema::tari_cap}};
  return mirror;
}

// The article's own columns and `tipo_cod` belong to the key with the code, so one code may stand
// in several rows. A lookup needs all six values.
const Mirror& sq_cod() {
  const auto& t = schema::cod_art;
  static const Mirror mirror{.table = t,
                             .key = {t.empresa, t.codigo, t.raiz, t.talla, t.color, t.tipo_cod},
                             .columns = t.columns()};
  return mirror;
}

// This mirror and the five after it differ only in their table; code_mirror sets the rest.
const Mirror& sq_fam() {
  static const Mirror mirror = code_mirror(schema::familia);
  return mirror;
}

const Mirror& sq_fab() {
  static const Mirror mirror = code_mirror(schema::fabrica);
  return mirror;
}

const Mirror& sq_di() {
  static const Mirror mirror = code_mirror(schema::division);
  return mirror;
}

const Mirror& sq_l() {
  static const Mirror mirror = code_mirror(schema::l_galde);
  return mirror;
}

const Mirror& sq_adu() {
  static const Mirror mirror = code_mirror(schema::aduana);
  return mirror;
}

const Mirror& sq_div() {
  static const Mirror mirror = code_mirror(schema::divisa);
  return mirror;
}

// Has the key of a code_mirror, but is written out because it sends chosen columns only and can be
// navigated by code. As the key begins with the company, that navigation stays within the current
// one.
const Mirror& sq_alm() {
  const auto& t = schema::almacen;
  static const Mirror mirror{
      .table = t,
      .key = {t.empresa, t.codigo},
      .columns = in_order({through(t.empresa, t.descripcio), through(t.memo, t.sonido), t.en_euro}),
      .navigations = {"CODIGO"}};
  return mirror;
}

// The six key columns are also the first six of the key in sq_llot. With them fetch_lines brings
// the lines of one lot together.
const Mirror& sq_lot() {
  const auto& t = schema::lotes;
  static const Mirror mirror{.table = t,
                             .key = {t.empresa, t.serie, t.numero, t.raiz, t.talla, t.color},
                             .columns = t.columns(),
                             .details = {&schema::linlote}};
  return mirror;
}

// Adds `linea` to the key of the lot, which singles out one line for an update or a deletion.
const Mirror& sq_llot() {
  const auto& t = schema::linlote;
  static const Mirror mirror{
      .table = t,
      .key = {t.empresa, t.serie, t.numero, t.raiz, t.talla, t.color, t.linea},
      .columns = t.columns()};
  return mirror;
}

// NUMERO is a column of the table itself, so its navigation needs no index column. Within one
// company it completes the key, so each step leads to a single payment form.
const Mirror& sq_fp() {
  const auto& t = schema::fpago;
  static const Mirror mirror{
      .table = t,
      .key = {t.empresa, t.numero},
      .columns = in_order({through(t.empresa, t.descripcio), t.memo, t.sonido, t.foto, t.en_euro}),
      .navigations = {"NUMERO"},
      .details = {&schema::linpago}};
  return mirror;
}

// Its first two key columns are the key of sq_fp, by which the lines are fetched together; `linea`
// tells them apart.
const Mirror& sq_lfp() {
  const auto& t = schema::linpago;
  static const Mirror mirror{
      .table = t, .key = {t.empresa, t.numero, t.linea}, .columns = t.columns()};
  return mirror;
}

// `dias` is part of the key. An update therefore finds the row by its value and does not assign
// it.
const Mirror& sq_ldeu() {
  const auto& t = schema::lindeud;
  static const Mirror mirror{
      .table = t,
      .key = {t.empresa, t.serie, t.numero, t.dias},
      .columns = in_order({through(t.empresa, t.descrip2), through(t.memo, t.sonido),
                           through(t.automatico, t.en_euro)})};
  return mirror;
}

}  // namespace compras
