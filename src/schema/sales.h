/*
 * Declares the columns, indexes and references of the sales tables as struct members, layered by
 * inheritance so that a column shared by several documents is written once. Headers start at
 * SalesHeader; BookedSalesHeader, ShippedSalesHeader and InvoiceHeader add groups of columns, and
 * the table structs at the ends name the table and add what it alone holds. SalesLine does the
 * same for the lines. A column put in a middle layer reaches the tables of each struct below it,
 * so its place decides which tables get it. Other code reads the tables through the shared
 * constant objects at the end.
 */
#pragma once

// Offers, customer orders, delivery notes, invoices and invoice templates.

#include "schema/documents.h"

namespace compras::schema {

// Passes "cliente" to the base as the name of the party column, where Albpro, for one, passes
// "proveedo".
struct SalesHeader : DocumentHeader {
  explicit SalesHeader(std::string name) : DocumentHeader(std::move(name), "cliente") {}

  // Another name for the inherited `party`, not a second column: conditions on either concern the
  // same column.
  const TextColumn& cliente = party;
  IntColumn tarifa = whole("tarifa", 2);
  Family<std::string, 12> c = texts<12>("c", 40);
  // Works the other way from the column of that name in Entrada, which is retained from the total.
  DecimalColumn rec_fin = number("rec_fin", 3, 3);  ///< Added to the total, per cent.
  DecimalColumn p_reten = number("p_reten", 3, 2);  ///< Withholding, per cent.
  DecimalColumn imp_ret = amount("imp_ret");

  // Client codes are unique only within a company, so the reference takes the pair that forms the
  // key of `clientes`.
  Reference to_client = refers("clientes", {empresa, party});
};

// Derives straight from SalesHeader, so it has no cost centre, project or commission columns.
struct Ofertas : SalesHeader {
  Ofertas() : SalesHeader("ofertas") { describe("ofertas"); }

  DateColumn f_entrega = date("f_entrega");
  TextColumn fax = text("fax", 20);
  TextColumn portes = text("portes", 1);
  DecimalColumn irpf = number("irpf", 3, 2);
  DateColumn f_aviso = date("f_aviso");
  TextColumn estado = text("estado", 10);
};

/// A sales document that is booked to a cost centre and earns a commission: all but offers.
struct BookedSalesHeader : SalesHeader {
  using SalesHeader::SalesHeader;

  DecimalColumn p_com = number("p_com", 3, 2);
  TextColumn centro = text("centro", 10);
  TextColumn cc = text("cc", 10);
};

/// A sales document whose goods are sent to an address: an order or a delivery note.
struct ShippedSalesHeader : BookedSalesHeader {
  using BookedSalesHeader::BookedSalesHeader;

  TextColumn calle_e = text("calle_e", 60);
  TextColumn localida_e = text("localida_e", 40);
  TextColumn prov_e = text("prov_e", 40);
  TextColumn dp_e = text("dp_e", 10);
  TextColumn agencia = text("agencia", 10);
  TextColumn portes = text("portes", 1);
  TextColumn cobrado = text("cobrado", 1);
  DecimalColumn costemed = amount("costemed");  ///< The lines at their average cost.
};

// Purchase orders point back to this table: Compra holds the order's series and number in
// `serpedcli` and `numpedcli`.
struct Pedido : ShippedSalesHeader {
  Pedido() : ShippedSalesHeader("pedido") { describe("pedidos de cliente"); }

  DateColumn f_entrega = date("f_entrega");
  IntColumn periodo = whole("periodo", 3);
  DateColumn f_inicio = date("f_inicio");
  DateColumn f_fin = date("f_fin");
  DateColumn f_periodf = date("f_periodf");
  BoolColumn entero = logical("entero");
  TextColumn estado = text("estado", 10);
  BoolColumn traspa = logical("traspa");
};

struct Albaran : ShippedSalesHeader {
  Albaran() : ShippedSalesHeader("albaran") { describe("albaranes de venta"); }

  // The number alone doesn't identify the order; `serieped` completes it, as `seriefac` does for
  // `factura`.
  IntColumn pedido = whole("pedido");
  TextColumn serieped = text("serieped", 2);
  IntColumn factura = whole("factura");
  TextColumn seriefac = text("seriefac", 2);
  IntColumn bulto = whole("bulto", 5);
  DecimalColumn entrega = amount("entrega");
  TextColumn est_entreg = text("est_entreg", 10);
  DateColumn f_agencia = date("f_agencia");
  TextColumn expedicion = text("expedicion", 20);
  BoolColumn cerrado = logical("cerrado");
};

/// An invoice, or the template of one.
struct InvoiceHeader : BookedSalesHeader {
  using BookedSalesHeader::BookedSalesHeader;

  DecimalColumn pagado = amount("pagado");
  TextColumn enlazada = text("enlazada", 1);
  // Unlike Albaran, this header declares no series column to go with the order and delivery note
  // numbers.
  IntColumn pedido = whole("pedido");
  IntColumn albaran = whole("albaran");
};

struct Factura : InvoiceHeader {
  Factura() : InvoiceHeader("factura") { describe("facturas de venta"); }

  // Declared here and not in InvoiceHeader, so templates don't have it.
  DecimalColumn costemed = amount("costemed");  ///< The lines at their average cost.
  BoolColumn cerrado = logical("cerrado");
  TextColumn origen = text("origen", 10);
};

struct Plantill : InvoiceHeader {
  Plantill() : InvoiceHeader("plantill") { describe("plantillas de factura"); }

  IntColumn meses = whole("meses", 2);
  DecimalColumn imp_com = amount("imp_com");
  DateColumn fecha_fin = date("fecha_fin");
};

// Used both as a base and as the whole type of `lineaalb` and `lineapla`, which add no columns.
struct SalesLine : DocumentLine {
  using DocumentLine::DocumentLine;
  // Takes the description as well, so that a table without a struct of its own can be described
  // where it is defined. The inherited constructors don't set one here.
  SalesLine(std::string name, std::string described) : DocumentLine(std::move(name)) {
    describe(std::move(described));
  }

  IntColumn tarifa_l = whole("tarifa_l", 2);
  DecimalColumn l_costem = amount("l_costem");  ///< Average unit cost.
};

struct Lineaofe : SalesLine {
  Lineaofe() : SalesLine("lineaofe", "líneas de ofertas") {}

  TextColumn suma = text("suma", 1);  ///< "S": counts in the offer's totals.
};

struct Lineaped : SalesLine {
  Lineaped() : SalesLine("lineaped", "líneas de pedidos de cliente") {}

  DecimalColumn reservado = amount("reservado");
  // Lineacom names the order line that it serves in `linpedcli`.
  DecimalColumn recibida = amount("recibida");  ///< Through purchase orders.
};

struct Lineafac : SalesLine {
  Lineafac() : SalesLine("lineafac", "líneas de facturas de venta") {}

  // Kept per line, so one invoice can take up lines of several delivery notes.
  IntColumn albaran = whole("albaran");
};

/// The chapters of an offer.
struct Capitulo : Attachable {
  Capitulo() : Attachable("capitulo") {}

  TextColumn empresa = text("empresa", 4);
  TextColumn serie = text("serie", 2);
  IntColumn numero = whole("numero");
  TextColumn descrip = Table::memo("descrip");

  // An index and not a key, since the chapters of one offer share these three values. It must stay
  // below its columns: members are initialised in order of declaration.
  Index by_numero = index("empresa", {empresa, serie, numero});
};

// `extern` gives these const objects external linkage, so the whole program shares one object per
// table.
extern const Ofertas ofertas;
extern const Lineaofe lineaofe;
extern const Capitulo capitulo;
extern const Pedido pedido;
extern const Lineaped lineaped;
extern const Albaran albaran;
extern const SalesLine lineaalb;
extern const Factura factura;
extern const Lineafac lineafac;
extern const Plantill plantill;
extern const SalesLine lineapla;

}  // namespace compras::schema
