// The mirrors of the documents. The order of their columns is that of the statements.

#include "mirror/column_runs.h"
#include "mirror/mirrors.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "schema/stock.h"

namespace compras {
namespace {

/// The index columns are sent in the order in which they are given.
Mirror header_mirror(const schema::DocumentHeader& t, ColumnList columns,
                     std::vector<IndexColumn> index_columns, std::string by_party,
                     TableList details) {
  // Ends every index with serie and numero, so that documents with the same party, date or
  // reference still have distinct entries in number order. CLAV_1 arrives with no pieces and
  // becomes serie, numero; IND_FECHA arrives with fecha and becomes fecha, serie, numero. Callers
  // must therefore leave these two out of the pieces that they give.
  for (IndexColumn& index : index_columns) {
    index.pieces.insert(index.pieces.end(), {{&t.serie, 2}, {&t.numero, 10}});
  }
  // The key names the company, which the index pieces do not. by_party has to be the name of one
  // of the index columns given, since the navigations refer to them by name. Their order is fixed
  // here as key, party, reference and date, whatever the order of the index columns.
  return {.table = t,
          .key = {t.empresa, t.serie, t.numero},
          .columns = std::move(columns),
          .index_columns = std::move(index_columns),
          .navigations = {"CLAV_1", std::move(by_party), "IND_REFER", "IND_FECHA"},
          .details = std::move(details)};
}

// For documents whose party is in cliente. The party index stands second, before the date, whereas
// supplier_mirror puts it after the date; as index columns are sent in the order given, the two
// lists cannot be merged or sorted alike without changing the statements.
Mirror sales_mirror(const schema::SalesHeader& t, ColumnList columns, TableList details) {
  return header_mirror(t, std::move(columns),
                       {{"CLAV_1", {}},
                        {"IND_CLIENTE", {{&t.cliente, 10}}},
                        {"IND_FECHA", {{&t.fecha, 8}}},
                        {"IND_REFER", {{&t.refer, 20}}}},
                       "IND_CLIENTE", std::move(details));
}

// For documents whose party is in proveedo. IND_PROV appears twice, once as an index column and
// once as the navigation by party, and both spellings must agree.
Mirror supplier_mirror(const schema::SupplierHeader& t, ColumnList columns, TableList details) {
  return header_mirror(t, std::move(columns),
                       {{"CLAV_1", {}},
                        {"IND_FECHA", {{&t.fecha, 8}}},
                        {"IND_PROV", {{&t.proveedo, 10}}},
                        {"IND_REFER", {{&t.refer, 20}}}},
                       "IND_PROV", std::move(details));
}

// Takes the header's key and adds linea, which tells the lines of one document apart. The columns
// are the table's own list in declared order, so a column added to the table is sent without any
// change here. Index columns, navigations and details stay empty, as lines are given none.
Mirror line_mirror(const schema::DocumentLine& t) {
  return {.table = t, .key = {t.empresa, t.serie, t.numero, t.linea}, .columns = t.columns()};
}

// Starts from the full line mirror and swaps its column list for one without the run from uc to
// uac. Both ends are left out too, and so is whatever column is declared between them; the key is
// not touched.
Mirror receipt_line_mirror(const schema::ReceiptLine& t) {
  Mirror mirror = line_mirror(t);
  mirror.columns = all_but(through(t.uc, t.uac));
  return mirror;
}

}  // namespace

// The mirror is built on the first call, and later calls answer the same object. This holds for
// the other functions below as well, so callers can keep the reference but share one mirror.
const Mirror& sq_ent() {
  const auto& t = schema::entrada;
  // A through run follows the order of declaration and includes both ends, so a column declared
  // inside it later is sent too. A column declared outside the runs has to be named here to be
  // sent. The headers' details are two tables, lineaent and lindeu2.
  static const Mirror mirror = supplier_mirror(t,
                                               in_order({through(t.empresa, t.titulo1),
                                                         t.tarifa,
                                                         t.dto_c,
                                                         t.dto_p,
                                                         t.pago,
                                                         t.pagado,
                                                         t.enlazada,
                                                         t.pedido,
                                                         t.re,
                                                         t.albaran,
                                                         t.dto_rec,
                                                         through(t.memo, t.sonido),
                                                         t.retencion,
                                                         through(t.divisa, t.a_rec),
                                                         through(t.agente, t.totalg),
                                                         t.claveret,
                                                         t.en_euro,
                                                         t.rec_fin,
                                                         t.centro,
                                                         t.cuenta_c,
                                                         t.fecha_ef,
                                                         t.cc}),
                                               {&schema::lineaent, &schema::lindeu2});
  return mirror;
}

// The first run stops at proveedo, because comercial, refer and fecha have to follow in just this
// order. A run could not express an order that differs from the declaration, nor skip a column in
// between.
const Mirror& sq_albp() {
  const auto& t = schema::albpro;
  // pedido and serieped are sent side by side, and so are factura and seriefac, number before
  // series in both pairs. Unlike sq_ent, it sends the run from calle_e to agencia, and its one
  // detail table is linalbp.
  static const Mirror mirror = supplier_mirror(t,
                                               in_order({through(t.empresa, t.proveedo),
                                                         t.comercial,
                                                         t.refer,
                                                         t.fecha,
                                                         through(t.titulo1, t.dto_p),
                                                         t.pago,
                                                         t.pedido,
                                                         t.serieped,
                                                         t.re,
                                                         t.factura,
                                                         t.seriefac,
                                                         t.dto_rec,
                                                         through(t.memo, t.sonido),
                                                         through(t.calle_e, t.agencia),
                                                         t.retencion,
                                                         through(t.divisa, t.a_rec),
                                                         through(t.agente, t.totalg),
                                                         t.claveret,
                                                         t.en_euro,
                                                         t.centro,
                                                         t.cc}),
                                               {&schema::linalbp});
  return mirror;
}

// Here a single run goes from divisa to claveret, where sq_ent and sq_albp use two runs and then
// name claveret. The run takes in whatever compra declares between its ends, so a new column there
// would join the statement.
const Mirror& sq_comp() {
  const auto& t = schema::compra;
  static const Mirror mirror = supplier_mirror(
      t,
      in_order({through(t.empresa, t.titulo1), t.tarifa, t.dto_c, t.dto_p, t.pago, t.f_entrega,
                t.re, t.dto_rec, through(t.memo, t.sonido), through(t.divisa, t.claveret),
                t.en_euro, t.serpedcli, t.numpedcli, t.centro, t.cc}),
      {&schema::lineacom});
  return mirror;
}

// The amounts suma, dto, base, iva and total are named one by one and go before re. Two detail
// tables belong to it, the lines in lineaofe and capitulo.
const Mirror& sq_ofe() {
  const auto& t = schema::ofertas;
  // Here c is sent last, after estado, while the other sales mirrors send it further forward.
  // Their lists look alike, but copying one over another would change the order of the statement.
  static const Mirror mirror = sales_mirror(t,
                                            in_order({through(t.empresa, t.titulo1),
                                                      t.tarifa,
                                                      t.dto_c,
                                                      t.dto_p,
                                                      t.pago,
                                                      t.f_entrega,
                                                      t.suma,
                                                      t.dto,
                                                      t.base,
                                                      t.iva,
                                                      t.total,
                                                      t.re,
                                                      t.dto_rec,
                                                      t.recargo,
                                                      through(t.memo, t.sonido),
                                                      t.fax,
                                                      t.portes,
                                                      t.rec_fin,
                                                      t.en_euro,
                                                      t.irpf,
                                                      t.p_reten,
                                                      t.imp_ret,
                                                      t.f_aviso,
                                                      t.estado,
                                                      t.c}),
                                            {&schema::lineaofe, &schema::capitulo});
  return mirror;
}

// c follows directly on the run that ends in sonido, and portes, rec_fin and en_euro come after
// it. The run from calle_e to agencia is whole here, whereas sq_alb breaks it up.
const Mirror& sq_ped() {
  const auto& t = schema::pedido;
  static const Mirror mirror = sales_mirror(t,
                                            in_order({through(t.empresa, t.titulo1),
                                                      t.tarifa,
                                                      t.dto_c,
                                                      t.dto_p,
                                                      t.pago,
                                                      t.f_entrega,
                                                      t.dto_rec,
                                                      t.recargo,
                                                      through(t.memo, t.sonido),
                                                      t.c,
                                                      t.portes,
                                                      t.rec_fin,
                                                      t.en_euro,
                                                      t.p_reten,
                                                      t.p_com,
                                                      t.cobrado,
                                                      through(t.calle_e, t.agencia),
                                                      t.costemed,
                                                      through(t.periodo, t.traspa),
                                                      t.centro,
                                                      t.cc}),
                                            {&schema::lineaped});
  return mirror;
}

// The run that starts at calle_e stops at dp_e, and bulto goes before agencia. Joining them into
// one run up to agencia, as sq_ped has it, would put the columns in declared order and send
// anything else declared between them.
const Mirror& sq_alb() {
  const auto& t = schema::albaran;
  // After cliente come comercial, refer, fecha and titulo1 by name, so these four keep their
  // places in the statement even if their declarations are moved. The run from pedido to seriefac
  // has no such protection.
  static const Mirror mirror = sales_mirror(t,
                                            in_order({through(t.empresa, t.cliente),
                                                      t.comercial,
                                                      t.refer,
                                                      t.fecha,
                                                      t.titulo1,
                                                      t.tarifa,
                                                      t.dto_c,
                                                      t.dto_p,
                                                      t.pago,
                                                      through(t.pedido, t.seriefac),
                                                      t.dto_rec,
                                                      t.recargo,
                                                      through(t.memo, t.sonido),
                                                      through(t.calle_e, t.dp_e),
                                                      t.bulto,
                                                      t.agencia,
                                                      t.c,
                                                      t.portes,
                                                      t.rec_fin,
                                                      t.en_euro,
                                                      t.p_reten,
                                                      t.entrega,
                                                      t.p_com,
                                                      t.cobrado,
                                                      through(t.est_entreg, t.expedicion),
                                                      t.costemed,
                                                      t.cerrado,
                                                      t.centro,
                                                      t.cc}),
                                            {&schema::lineaalb});
  return mirror;
}

// The run from pagado to albaran follows pago, as it does in sq_pla, though the two lists part
// after that: here p_com is followed by c, there by imp_com. Details are the lines in lineafac and
// also lindeud.
const Mirror& sq_fac() {
  const auto& t = schema::factura;
  static const Mirror mirror =
      sales_mirror(t,
                   in_order({through(t.empresa, t.titulo1), t.tarifa, t.dto_c, t.dto_p, t.pago,
                             through(t.pagado, t.albaran), t.dto_rec, t.recargo,
                             through(t.memo, t.sonido), t.p_com, t.c, t.rec_fin, t.en_euro,
                             t.p_reten, t.costemed, t.cerrado, t.centro, t.origen, t.cc}),
                   {&schema::lineafac, &schema::lindeud});
  return mirror;
}

// meses is sent between fecha and comercial, so the first run has to end at fecha. A run on to
// titulo1, as in sq_fac, would not put it there unless the table declared it so.
const Mirror& sq_pla() {
  const auto& t = schema::plantill;
  // Ends in cc and then centro, the reverse of the other headers that send both. Keep it so, since
  // the order of this list is the order of the statement.
  static const Mirror mirror = sales_mirror(t,
                                            in_order({through(t.empresa, t.fecha),
                                                      t.meses,
                                                      t.comercial,
                                                      t.titulo1,
                                                      t.tarifa,
                                                      t.dto_c,
                                                      t.dto_p,
                                                      t.pago,
                                                      through(t.pagado, t.albaran),
                                                      t.dto_rec,
                                                      t.recargo,
                                                      through(t.memo, t.sonido),
                                                      t.p_com,
                                                      t.imp_com,
                                                      t.c,
                                                      t.fecha_fin,
                                                      t.en_euro,
                                                      t.rec_fin,
                                                      t.p_reten,
                                                      t.cc,
                                                      t.centro}),
                                            {&schema::lineapla});
  return mirror;
}

// Does not go through header_mirror, because its key has no serie: company and number identify a
// row. For the same reason CLAV_1 is given its one piece, numero, directly, and nothing is
// appended to it.
const Mirror& sq_sal() {
  const auto& t = schema::salidas;
  // memo, fecha, total, foto and sonido are named singly, unlike the run from memo to sonido in
  // the other headers. CLAV_1 is the one index column and also the one navigation.
  static const Mirror mirror{
      .table = t,
      .key = {t.empresa, t.numero},
      .columns = in_order({through(t.empresa, t.es), t.memo, t.fecha, t.total, t.foto, t.sonido,
                           through(t.desglose, t.proveedo)}),
      .index_columns = {{"CLAV_1", {{&t.numero, 10}}}},
      .navigations = {"CLAV_1"},
      .details = {&schema::linsal}};
  return mirror;
}

// The lines of sq_ent, sent without the columns from uc to uac. A column added to lineaent outside
// that run is sent at once; one declared within it is silently left out.
const Mirror& sq_lent() {
  static const Mirror mirror = receipt_line_mirror(schema::lineaent);
  return mirror;
}

// The lines of sq_albp, with the same run left out as in sq_lent, so a change to
// receipt_line_mirror reaches both.
const Mirror& sq_lalbp() {
  static const Mirror mirror = receipt_line_mirror(schema::linalbp);
  return mirror;
}

// The lines of sq_comp. It goes through line_mirror directly, so nothing is held back from its
// column list.
const Mirror& sq_lcom() {
  static const Mirror mirror = line_mirror(schema::lineacom);
  return mirror;
}

// The lines of sq_ped, with the table's full column list. The list is taken when the mirror is
// first asked for and not renewed afterwards.
const Mirror& sq_lped() {
  static const Mirror mirror = line_mirror(schema::lineaped);
  return mirror;
}

const Mirror& sq_lfac() {
  static const Mirror mirror = line_mirror(schema::lineafac);
  return mirror;
}

}  // namespace compras
