#pragma once

// Payment methods, the due dates of invoices, and what has been collected and paid.

#include "schema/attachable.h"

namespace compras::schema {

struct Fpago : Attachable {
  Fpago() : Attachable("fpago") {}

  TextColumn empresa = text("empresa", 4);
  TextColumn numero = text("numero", 4);  ///< The method's code.
  TextColumn descripcio = text("descripcio", 40);
  BoolColumn en_euro = logical("en_euro");

  Index by_numero = key("numero", {empresa, numero});
};

/// The instalments of a payment method. They are taken in the order of their insertion.
struct Linpago : Attachable {
  Linpago() : Attachable("linpago") {}

  TextColumn empresa = text("empresa", 4);
  TextColumn numero = text("numero", 4);
  IntColumn linea = whole("linea", 4);  ///< Tells the rules of one method apart.
  DecimalColumn porcentaje = amount("porcentaje");
  IntColumn dias = whole("dias", 4);        ///< From the base date to the nominal due date.
  IntColumn diasmax = whole("diasmax", 4);  ///< From the base date to `fechamaxr`.
  TextColumn descrip = text("descrip", 40);
  TextColumn recibido = text("recibido", 1);  ///< "S": a bill from the start.
  TextColumn cobrado = text("cobrado", 1);    ///< "S": paid automatically.
  TextColumn cuentacob = text("cuentacob", 15);

  Index by_linea = key("numero", {empresa, numero, linea});
  Reference of_method = belongs_to("fpago", {empresa, numero});
};

/// One instalment of an invoice.
struct DueDateLine : Attachable {
  using Attachable::Attachable;

  TextColumn empresa = text("empresa", 4);
  TextColumn serie = text("serie", 2);
  IntColumn numero = whole("numero");
  DecimalColumn porcentaje = amount("porcentaje");
  DecimalColumn importe = amount("importe");
  DateColumn dias = date("dias");             ///< The due date.
  TextColumn recibido = text("recibido", 1);  ///< "S": a bill.
  TextColumn descripcio = text("descripcio", 40);
  TextColumn devuelto = text("devuelto", 1);  ///< "S": a returned bill.
  TextColumn descuento = text("descuento", 1);
  DateColumn fechamaxr = date("fechamaxr");
  DateColumn fecharec = date("fecharec");  ///< Date of the bill.
  DateColumn fechades = date("fechades");
  TextColumn descrip2 = text("descrip2", 40);
  TextColumn automatico = text("automatico", 1);  ///< "S": a bill that the rebuild made.
  TextColumn cli_auto = text("cli_auto", 10);     ///< The party when the line was made.
  TextColumn enlazado = text("enlazado", 1);
  IntColumn remesa = whole("remesa");
  TextColumn banco = text("banco", 40);
  DateColumn fecha_r = date("fecha_r");
  BoolColumn en_euro = logical("en_euro");
  DecimalColumn pagado_l = amount("pagado_l");  ///< Paid automatically.

  Index by_dias = index("empresa", {empresa, serie, numero, dias});
};

/// A collection from a client or a payment to a supplier.
struct Payment : Table {
  /// The party is a row of that table: the clients' or the suppliers'.
  Payment(std::string name, std::string parties, std::string described)
      : Table(std::move(name)), to_party(refers(std::move(parties), {empresa, cliente})) {
    describe(std::move(described));
  }

  TextColumn empresa = text("empresa", 4);
  IntColumn numero = whole("numero");  ///< Counted per company.
  TextColumn serie = text("serie", 2);
  IntColumn factura = whole("factura");
  DateColumn dias = date("dias");  ///< The due date that it settles.
  DateColumn fecha = date("fecha");
  DecimalColumn importe_c = amount("importe_c");
  TextColumn cliente = text("cliente", 10);  ///< The client or the supplier.
  TextColumn enlazado = text("enlazado", 1);
  TextColumn cuenta = text("cuenta", 15);
  TextColumn automatico = text("automatico", 1);  ///< "S": made by the rebuild.
  BoolColumn en_euro = logical("en_euro");

  Index by_numero = index("numero", {empresa, numero});
  Index by_factura = index("factura", {empresa, serie, factura});
  Index by_party = index("cliente", {empresa, cliente});
  Reference to_party;
};

extern const Fpago fpago;
extern const Linpago linpago;
extern const DueDateLine lindeud;  ///< Of sales invoices.
extern const DueDateLine lindeu2;  ///< Of supplier invoices.
extern const Payment cobros;
extern const Payment pagos;

}  // namespace compras::schema
