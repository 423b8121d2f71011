/*
 * Keeps the document being typed and fills its fields from the supplier, payment method and
 * article rows. The lookups leave the row they find current in the session's cursor, and the
 * fields are read from there, so a lookup has to come just before the reading. Conditions and
 * article data are taken over when the document or line is known to be missing, which keeps stored
 * values from being replaced. Whatever changes the rate goes through `fetch_rate`, which also
 * totals.
 */
#include "document/draft.h"

#include "context/suite.h"
#include "costing/screen_totals.h"
#include "document/article_cost.h"
#include "document/line_amounts.h"
#include "platform/values/text.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "session/lookups.h"

namespace compras {

using schema::articulo;
using schema::proveedo;

// Kind, series and currency are set before `limpiar`, which carries these three over and resets
// the rest.
Draft::Draft(Session& session, DocumentKind kind) : s(session) {
  header.kind = kind;
  header.serie = s.sys_serie;
  header.en_euro = s.books_in_euros();
  limpiar();
}

// The stored conditions and totals are shown as read: nothing is fetched or totalled here. A
// document without a currency is shown at a rate of 1, whatever its row holds.
void Draft::muestra() {
  header = read_header(s.cursor(header_table(header.kind)));
  header_attachments = {};
  ok_pro(s, header.supplier);
  cnombre = s.cursor(proveedo)[proveedo.nombre];
  idioma = s.cursor(proveedo)[proveedo.idioma];
  if (header.divisa.empty()) header.cambio = 1;
  m_fpago();
}

void Draft::l_muestra() {
  line = read_line(s.cursor(line_table(header.kind)));
  // Kept apart from `line.linea`, which the user may type over.
  shown_line = line.linea;
  line_attachments = {};
  m_arti();
}

// The line is cleared too, since it belonged to the document that was on screen.
void Draft::limpiar(Int numero) {
  Header empty;
  empty.kind = header.kind;
  empty.serie = header.serie;
  empty.numero = numero;
  empty.en_euro = header.en_euro;
  header = empty;
  header_attachments = {};
  cnombre = idioma = fpnombre = "";
  l_limpiar();
}

void Draft::l_limpiar(Int linea) {
  line = {.linea = linea, .almacen = s.sys_almacen};
  shown_line.reset();
  line_attachments = {};
  vigencia.clear();
}

void Draft::m_cliente() {
  cnombre = idioma = "";
  if (!header.supplier.empty() && ok_pro(s, header.supplier) != Lookup::failed) {
    const Cursor& supplier = s.cursor(proveedo);
    cnombre = supplier[proveedo.nombre];
    idioma = supplier[proveedo.idioma];
    // A failed lookup is not taken for missing: the document may well be stored, and its
    // conditions must stay.
    if (buscar() == Lookup::missing) take_conditions(supplier);
  }
  if (header.divisa.empty() && header.cambio != 1) fetch_rate();
}

void Draft::take_conditions(const Cursor& supplier) {
  header.pago = supplier[proveedo.pago];
  header.dto_c = supplier[proveedo.dto_c];
  header.dto_p = supplier[proveedo.dto_pp];
  header.divisa = supplier[proveedo.divisa];
  header.a_rec[2] = supplier[proveedo.importe_p];
  header.retencion = supplier[proveedo.retencion];
  header.claveret = supplier[proveedo.claveret];
  // Without a supplier row there is no currency to take, so the document keeps its own.
  if (!supplier.at_end()) header.en_euro = supplier[proveedo.en_eurodf];
  // These come last because they read the payment method, currency and `en_euro` set above.
  m_fpago();
  fetch_rate();
}

void Draft::m_fpago() {
  const bool found = !header.pago.empty() && ok_fpago(s, header.pago) == Lookup::found;
  fpnombre = found ? s.cursor(schema::fpago)[schema::fpago.descripcio] : "";
}

void Draft::m_arti() {
  if (line.raiz.empty() || ok_art(s, line.article()) != Lookup::found) return;
  const Cursor& article = s.cursor(articulo);
  vigencia = article[articulo.vigencia];
  // The weight is refreshed on a stored line too. The rest waits until the line is known to be
  // new.
  line.kilos = article[articulo.kilos];
  if (l_buscar() == Lookup::missing) take_article(article);
}

void Draft::take_article(const Cursor& article) {
  line.largo = article[articulo.largo];
  line.ancho = article[articulo.ancho];
  line.alto = article[articulo.alto];
  line.centrada = article[articulo.centrada];
  // Language "1" takes `descrip_i`, unless that is blank: then the ordinary description serves.
  const bool translated = idioma == "1" && !is_blank(article[articulo.descrip_i]);
  line.descripcio = article[translated ? articulo.descrip_i : articulo.descrip];
  line.a_pre_s = s.suite->tar_pc(s, line.article(), header.supplier, header.en_euro, header.divisa,
                                 header.cambio);
}

void Draft::fetch_rate() {
  header.cambio = exchange_rate(s, header.divisa, header.fecha, header.en_euro);
  calcula2();
}

void Draft::complete_rate() {
  // A rate of 1.2 with a currency stays as typed. The same rate without a currency is fetched
  // again, and so is any rate of 0.
  if (header.cambio.is_zero() || (header.divisa.empty() && header.cambio != 1)) fetch_rate();
}

void Draft::ajusta_total() {
  (typed_totals ? price_from_total : total_from_price)(line, header.cambio);
}

bool Draft::calcula2() { return compras::calcula2(s, header); }

}  // namespace compras
