#pragma once

// Purchase orders, supplier delivery notes and supplier invoices. An `a_` amount is in the
// document's currency `divisa`; its unprefixed twin is that amount times `cambio`.

#include "schema/documents.h"

namespace compras::schema {

struct SupplierHeader : DocumentHeader {
  using DocumentHeader::DocumentHeader;

  /// The supplier. The column is named `cliente` on invoices and orders.
  const TextColumn& proveedo = party;
  TextColumn divisa = text("divisa", 10);
  DecimalColumn cambio = number("cambio", 6, 7);
  Family<Decimal, 4> a_rec = numbers<4>("a_rec", 10, 2);  ///< Twin of `recargo`.
  DecimalColumn retencion = number("retencion", 3, 2);    ///< Income-tax withholding, per cent.
  TextColumn claveret = text("claveret", 1);
  TextColumn centro = text("centro", 10);  ///< Cost centre.
  TextColumn cc = text("cc", 10);          ///< Project.

  Family<Decimal, 4> a_suma = amounts<4>("a_suma");
  Family<Decimal, 4> a_dto = amounts<4>("a_dto");
  Family<Decimal, 4> a_base = amounts<4>("a_base");
  Family<Decimal, 4> a_iva = amounts<4>("a_iva");
  Family<Decimal, 4> a_re = amounts<4>("a_re");
  DecimalColumn a_impret = amount("a_impret");
  DecimalColumn a_total = amount("a_total");
  DecimalColumn impret = amount("impret");

  Index by_refer = index("refer", {empresa, refer, serie, numero});
  Index by_fecha = index("fecha", {empresa, fecha, serie, numero});
  Reference to_supplier = refers("proveedo", {empresa, party});
};

/// A document by which goods arrive, with its import data: an invoice or a delivery note.
struct ReceiptHeader : SupplierHeader {
  using SupplierHeader::SupplierHeader;

  IntColumn pedido = whole("pedido");  ///< The purchase order, of the same series; 0 for none.
  TextColumn agente = text("agente", 10);
  DecimalColumn c_aduana = number("c_aduana", 5, 6);  ///< Exchange rate at customs.
  Family<Decimal, 10> gasto = numbers<10>("gasto", 10, 2);
  IntColumn tarancel = whole("tarancel", 1);        ///< Which of the next three gives the duty.
  DecimalColumn arancel = number("arancel", 2, 2);  ///< 1: per cent.
  Family<Decimal, 4> aranceles = numbers<4>("arancel", 10, 2);  ///< 3: by bracket.
  DecimalColumn arancelt = number("arancelt", 10, 2);           ///< 2: in total.
  Family<Decimal, 4> estad = numbers<4>("estad", 10, 2);        ///< Statistical value.
  DecimalColumn estadt = number("estadt", 10, 2);
  Family<Decimal, 4> iva_a = numbers<4>("iva_a", 10, 2);  ///< VAT paid at customs.
  Family<Decimal, 4> iva_n = numbers<4>("iva_n", 10, 2);  ///< VAT outside customs.
  DecimalColumn totalg = number("totalg", 10, 2);
};

struct Entrada : ReceiptHeader {
  Entrada() : ReceiptHeader("entrada", "cliente") { describe("facturas de proveedor"); }

  IntColumn tarifa = whole("tarifa", 2);
  DecimalColumn pagado = amount("pagado");
  TextColumn enlazada = text("enlazada", 1);        ///< "S": passed to accounting.
  IntColumn albaran = whole("albaran");             ///< Not 0: the goods came in before.
  DecimalColumn rec_fin = number("rec_fin", 3, 3);  ///< Retained from the total, per cent.
  TextColumn cuenta_c = text("cuenta_c", 15);       ///< Purchase account.
  DateColumn fecha_ef = date("fecha_ef");           ///< Supply date.
};

struct Albpro : ReceiptHeader {
  Albpro() : ReceiptHeader("albpro", "proveedo") { describe("albaranes de proveedor"); }

  TextColumn serieped = text("serieped", 2);
  IntColumn factura = whole("factura");  ///< The invoice that took it up; 0 while pending.
  TextColumn seriefac = text("seriefac", 2);
  TextColumn calle_e = text("calle_e", 60);
  TextColumn localida_e = text("localida_e", 40);
  TextColumn prov_e = text("prov_e", 40);
  TextColumn dp_e = text("dp_e", 10);
  IntColumn bulto = whole("bulto", 5);
  TextColumn agencia = text("agencia", 10);
  TextColumn w0cargad = text("w0cargad", 30);  ///< The loader.

  Index by_factura = index("factura", {empresa, factura, serie, numero});
};

struct Compra : SupplierHeader {
  Compra() : SupplierHeader("compra", "cliente") { describe("pedidos a proveedor"); }

  IntColumn tarifa = whole("tarifa", 2);
  DateColumn f_entrega = date("f_entrega");
  TextColumn serpedcli = text("serpedcli", 2);  ///< The customer order that it serves.
  IntColumn numpedcli = whole("numpedcli");
};

struct SupplierLine : DocumentLine {
  using DocumentLine::DocumentLine;

  DecimalColumn a_pre_s = amount("a_pre_s");  ///< Twin of `precio_sin`.
  DecimalColumn a_pre = amount("a_pre");      ///< Twin of `precio`.
  DecimalColumn a_tot_l = amount("a_tot_l");  ///< Twin of `total_l`.
  TextColumn centrol = text("centrol", 10);   ///< Cost centre.
  TextColumn ccl = text("ccl", 10);           ///< Project.
};

struct ReceiptLine : SupplierLine {
  using SupplierLine::SupplierLine;

  IntColumn lineaped = whole("lineaped", 4);  ///< The purchase order's line; 0 for none.

  // What the line last posted: quantity, unit landed cost, warehouse and article.
  DecimalColumn uc = amount("uc");
  DecimalColumn up = number("up", 0, AnyColumn::kAllDecimals);
  TextColumn ua = text("ua", 4);
  TextColumn uar = text("uar", 16);
  TextColumn uat = text("uat", 2);
  TextColumn uac = text("uac", 2);
};

struct Lineaent : ReceiptLine {
  Lineaent() : ReceiptLine("lineaent") { describe("líneas de facturas de proveedor"); }

  IntColumn albaran = whole("albaran");  ///< The delivery note that it comes from.
};

struct Linalbp : ReceiptLine {
  Linalbp() : ReceiptLine("linalbp") { describe("líneas de albaranes de proveedor"); }

  DecimalColumn centrada = amount("centrada");  ///< The counter number at which it starts.
};

struct Lineacom : SupplierLine {
  Lineacom() : SupplierLine("lineacom") { describe("líneas de pedidos a proveedor"); }

  DecimalColumn servido = amount("servido");    ///< Received so far.
  IntColumn linpedcli = whole("linpedcli", 4);  ///< The customer order's line that it serves.
};

extern const Entrada entrada;
extern const Lineaent lineaent;
extern const Albpro albpro;
extern const Linalbp linalbp;
extern const Compra compra;
extern const Lineacom lineacom;

}  // namespace compras::schema
