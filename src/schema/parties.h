#pragma once

// Clients and suppliers with their credit risk, and customs agents.

#include "schema/attachable.h"
#include "schema/code_table.h"

namespace compras::schema {

/// What clients and suppliers have in common.
struct Party : Attachable {
  using Attachable::Attachable;

  TextColumn empresa = text("empresa", 4);
  TextColumn codigo = text("codigo", 10);
  TextColumn nombre = text("nombre", 60);
  TextColumn anexo = text("anexo", 60);
  TextColumn tipo = text("tipo", 10);
  TextColumn zona = text("zona", 10);
  TextColumn calle = text("calle", 60);
  TextColumn localidad = text("localidad", 40);
  TextColumn prov = text("prov", 40);
  TextColumn dp = text("dp", 10);
  TextColumn cif = text("cif", 25);
  TextColumn cuenta = text("cuenta", 15);
  Family<std::string, 2> tel = texts<2>("tel", 20);
  TextColumn telex = text("telex", 20);
  TextColumn fax = text("fax", 20);
  Family<std::string, 3> contacto = texts<3>("contacto", 40);
  Family<std::string, 3> cargo = texts<3>("cargo", 30);
  Family<std::string, 3> telc = texts<3>("telc", 20);
  TextColumn banco = text("banco", 40);
  TextColumn sucursal = text("sucursal", 40);
  Family<std::string, 2> cc = texts<2>("cc", 4);
  TextColumn dc = text("dc", 2);
  TextColumn pago = text("pago", 4);
  IntColumn tipoiva = whole("tipoiva", 1);  ///< VAT regime, 1 to 4; any other bears no VAT.
  DecimalColumn dto_c = number("dto_c", 3, 2);
  DecimalColumn dto_pp = number("dto_pp", 3, 2);
  DecimalColumn riesgo_l = amount("riesgo_l");  ///< Credit limit in the book currency; 0 for none.
  DateColumn peticion = date("peticion");
  DateColumn concesion = date("concesion");
  TextColumn horario = text("horario", 40);
  DecimalColumn importe_p = amount("importe_p");  ///< Freight of a new document.
  TextColumn enlazado = text("enlazado", 1);
  TextColumn pais = text("pais", 40);
  TextColumn portes = text("portes", 1);
  BoolColumn en_euro = logical("en_euro");
  BoolColumn en_eurodf = logical("en_eurodf");  ///< New documents are in euros.

  Index by_codigo = key("codigo", {empresa, codigo});
  Index by_nombre = index("nombre", {empresa, nombre, codigo});
  Index by_pago = index("pago", {empresa, pago});
  Reference to_payment_method = refers("fpago", {empresa, pago});
};

struct Clientes : Party {
  Clientes() : Party("clientes") { describe("clientes"); }

  TextColumn calle_e = text("calle_e", 60);
  TextColumn localida_e = text("localida_e", 40);
  TextColumn prov_e = text("prov_e", 40);
  TextColumn dp_e = text("dp_e", 10);
  TextColumn localida_b = text("localida_b", 40);
  TextColumn cuenta_b = text("cuenta_b", 34);
  TextColumn recargo = text("recargo", 1);  ///< "S": pays the equivalence surcharge.
  DecimalColumn dto_lin = number("dto_lin", 3, 2);
  TextColumn comercial = text("comercial", 10);
  IntColumn tarifa = whole("tarifa", 2);
  DecimalColumn imp_pedido = amount("imp_pedido");
  Family<Int, 4> dia_pago = wholes<4>("pago", 2);  ///< Payment days of the month.
  TextColumn madre = text("madre", 10);            ///< The parent client.
  IntColumn tipomad = whole("tipomad", 1);         ///< Above 2, the parent bears the risk.
  TextColumn proveedor = text("proveedor", 10);
  DecimalColumn maximo = amount("maximo");  ///< Of one risk posting; 0 for none.
  IntColumn copias = whole("copias", 2);
  Family<Decimal, 2> porcen = numbers<2>("porcen", 3, 2);
  Family<std::string, 2> serie = texts<2>("serie", 2);
  TextColumn pais_e = text("pais_e", 40);
  TextColumn agencia = text("agencia", 10);
  TextColumn almacen = text("almacen", 4);
  Family<Date, 2> vaca = dates<2>("vaca");  ///< First and last day of the holidays.
  BoolColumn tv_modif = logical("tv_modif");
  TextColumn tv_tipo = text("tv_tipo", 10);
  IntColumn tv_tarifa = whole("tv_tarifa", 2);
  TextColumn tv_fp = text("tv_fp", 4);
  TextColumn tv_pass = text("tv_pass", 128);  ///< A password: never shown or logged.
};

struct Proveedo : Party {
  Proveedo() : Party("proveedo") { describe("proveedores"); }

  TextColumn grado = text("grado", 10);
  TextColumn localidadb = text("localidadb", 40);
  TextColumn cuentab = text("cuentab", 34);
  DecimalColumn riesgo_p = amount("riesgo_p");
  TextColumn divisa = text("divisa", 10);
  DecimalColumn arancel = number("arancel", 2, 2);
  IntColumn tipoiva2 = whole("tipoiva2", 1);  ///< VAT regime of customs and import costs.
  DecimalColumn retencion = number("retencion", 3, 2);
  TextColumn claveret = text("claveret", 1);
  TextColumn idioma = text("idioma", 1);  ///< "1": articles go by their other description.
};

/// A party's credit risk, in the book currency.
struct Risk : Table {
  /// Of a row of that table: the clients' or the suppliers'.
  Risk(std::string name, std::string parties)
      : Table(std::move(name)),
        of_party(belongs_to(std::move(parties), {empresa, codigo}, Tie::belongs_empty)) {
    describe("riesgos");
  }

  TextColumn empresa = text("empresa", 4);
  TextColumn codigo = text("codigo", 10);
  DecimalColumn riesgo_pf = amount("riesgo_pf");  ///< Delivery notes not yet invoiced.
  DecimalColumn riesgo_f = amount("riesgo_f");    ///< Open invoices.
  DecimalColumn riesgo_ef = amount("riesgo_ef");  ///< Bills.
  DecimalColumn riesgo_t = amount("riesgo_t");    ///< The three together.
  BoolColumn en_euro = logical("en_euro");

  Index by_codigo = key("codigo", {empresa, codigo});
  Reference of_party;
};

extern const Clientes clientes;
extern const Proveedo proveedo;
extern const Risk cli2;
extern const Risk pro2;

/// Customs agents. Their `codigo` is the column named `aduana`.
extern const CodeTable aduana;

}  // namespace compras::schema
