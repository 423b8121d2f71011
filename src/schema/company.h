#pragma once

// The companies and their settings, and the VAT rates that they share.

#include "schema/attachable.h"

namespace compras::schema {

struct Empresa : Attachable {
  Empresa() : Attachable("empresa") { describe("empresas"); }

  TextColumn empresa = text("empresa", 4);
  TextColumn nombre = text("nombre", 60);
  TextColumn prefijo_cl = text("prefijo_cl", 10);
  TextColumn prefijo_pr = text("prefijo_pr", 10);
  BoolColumn recargo = logical("recargo");         ///< Purchases bear the equivalence surcharge.
  BoolColumn cascada = logical("cascada");         ///< Discounts compound.
  Family<Int, 4> dia_pago = wholes<4>("pago", 2);  ///< Payment days of the month.
  TextColumn codigonif = text("codigonif", 25);
  DateColumn fechacon = date("fechacon");
  DateColumn fechacar = date("fechacar");
  TextColumn banco = text("banco", 40);
  TextColumn oficina = text("oficina", 40);
  TextColumn dc = text("dc", 2);
  TextColumn cuenta = text("cuenta", 34);
  DecimalColumn sumaorden = amount("sumaorden");
  IntColumn numdomic = whole("numdomic");
  IntColumn numregis = whole("numregis");
  TextColumn barras = text("barras", 20);
  TextColumn pre_barras = text("pre_barras", 10);
  TextColumn talla = text("talla", 15);  ///< The company's word for sizes; empty when it has none.
  TextColumn color = text("color", 15);  ///< The same for colours.
  BlobColumn logo = blob("logo");
  TextColumn calle = text("calle", 60);
  TextColumn cp = text("cp", 10);
  TextColumn poblacion = text("poblacion", 40);
  TextColumn provincia = text("provincia", 40);
  TextColumn serie = text("serie", 2);
  IntColumn tipoiva = whole("tipoiva", 1);
  TextColumn almacen = text("almacen", 4);
  TextColumn coste_a = text("coste_a", 1);  ///< "S": goods in set the article's cost price.
  TextColumn coste_f = text("coste_f", 1);  ///< "S": invoice lines set it.

  // The ten import expenses
  Family<std::string, 10> nombre_gasto = texts<10>("nombre", 30);  ///< Empty when not used.
  Family<Int, 10> t_a = wholes<10>("t_a", 1);    ///< Bracket of its VAT at customs, or 0.
  Family<Int, 10> t_na = wholes<10>("t_na", 1);  ///< Bracket of its VAT outside customs, or 0.
  Family<bool, 10> rep = logicals<10>("rep");    ///< Spread over the lines' landed cost.
  Family<bool, 10> ve = logicals<10>("ve");      ///< Part of the statistical value.
  BoolColumn por = logical("por");               ///< Freight is spread over the landed cost.
  Family<std::string, 10> cuenta_gasto = texts<10>("cuenta", 15);
  BoolColumn reparancel = logical("reparancel");  ///< So is the customs duty.

  TextColumn reservar = text("reservar", 1);
  Family<std::string, 12> tc = texts<12>("tc", 20);
  BoolColumn largo = logical("largo");  ///< Lines carry a length, a width, a height.
  BoolColumn ancho = logical("ancho");
  BoolColumn alto = logical("alto");
  BoolColumn negativo = logical("negativo");
  BoolColumn en_euro = logical("en_euro");
  TextColumn defecto = text("defecto", 1);              ///< Book currency: "E" or "P".
  TextColumn obliga = text("obliga", 1);                ///< Obligatory currency, or empty.
  Family<std::string, 4> venta = texts<4>("venta", 1);  ///< Currencies of the sale prices.
  DecimalColumn saldar_e = amount("saldar_e");
  DecimalColumn saldar_p = amount("saldar_p");
  DecimalColumn p_reten = number("p_reten", 3, 2);
  DecimalColumn imp_minimo = amount("imp_minimo");
  TextColumn fpago = text("fpago", 4);  ///< Payment method of an invoice below `imp_minimo`.
  Family<std::string, 6> tcl = texts<6>("tcl", 20);

  // Kept for the suite's web shop. The three passwords are never shown or logged.
  TextColumn tv_tipo = text("tv_tipo", 10);
  TextColumn tv_odbc = text("tv_odbc", 100);
  TextColumn tv_usu = text("tv_usu", 60);
  TextColumn tv_pass = text("tv_pass", 128);
  TextColumn tv_envio = text("tv_envio", 20);
  TextColumn tv_stock = text("tv_stock", 10);
  TextColumn tv_dirimg = text("tv_dirimg", 250);
  IntColumn tv_arttrun = whole("tv_arttrun", 2);
  TextColumn tv_artpref = text("tv_artpref", 10);
  IntColumn tv_clitrun = whole("tv_clitrun", 2);
  TextColumn tv_clipref = text("tv_clipref", 10);
  Family<std::string, 2> tv_fp = texts<2>("tv_fp", 4);
  TextColumn tv_cltip = text("tv_cltip", 10);
  TextColumn tv_clzon = text("tv_clzon", 10);
  IntColumn tv_cliva = whole("tv_cliva", 1);
  TextColumn tv_arcat = text("tv_arcat", 10);
  TextColumn tv_arfam = text("tv_arfam", 10);
  IntColumn tv_ariva = whole("tv_ariva", 1);
  IntColumn tv_tarcli = whole("tv_tarcli", 2);
  IntColumn tv_tardst = whole("tv_tardst", 2);
  TextColumn tv_serie = text("tv_serie", 2);
  TextColumn tv_moneda = text("tv_moneda", 10);
  Family<std::string, 2> tv_stcalm = texts<2>("tv_stcalm", 4);
  TextColumn tv_ftpurl = text("tv_ftpurl", 250);
  TextColumn tv_dirag = text("tv_dirag", 250);
  TextColumn tv_dirap = text("tv_dirap", 250);
  TextColumn tv_dirf = text("tv_dirf", 250);
  BoolColumn ns_justos = logical("ns_justos");
  TextColumn ns_pass = text("ns_pass", 128);
  TextColumn tv_usuf = text("tv_usuf", 60);
  TextColumn tv_passf = text("tv_passf", 128);
  IntColumn tv_puertof = whole("tv_puertof", 5);
  Family<Int, 4> tv_iv_a = wholes<4>("tv_iv_a", 2);
  Family<Int, 5> tv_iv_c = wholes<5>("tv_iv_c", 2);
  BoolColumn mirar_pdft = logical("mirar_pdft");

  Index by_empresa = index("empresa", {empresa});
  Index by_fpago = index("fpago", {empresa, fpago});
  Reference to_payment_method = refers("fpago", {empresa, fpago});
};

/// The VAT rates, in a single row.
struct Sistemad : Table {
  Sistemad() : Table("sistemad") {}

  /// Percentages by the party's regime and then the article's bracket, both counted from 0:
  /// `iva[2][1]` is the column `iva2_c`.
  using Rates = std::array<Family<Decimal, 4>, 4>;

  DateColumn fecha_iva1 = date("fecha_iva1");  ///< Earlier documents take the `_ant` rates.
  DateColumn fecha_iva2 = date("fecha_iva2");  ///< Earlier documents are not totalled.
  Rates iva = rates("iva", "");
  Rates iva_ant = rates("iva", "_ant");
  Rates rec = rates("rec", "");  ///< Equivalence surcharge.
  Rates rec_ant = rates("rec", "_ant");

 private:
  Rates rates(const std::string& tax, const std::string& suffix) {
    return {amounts<4>(tax + "#_a" + suffix), amounts<4>(tax + "#_b" + suffix),
            amounts<4>(tax + "#_c" + suffix), amounts<4>(tax + "#_d" + suffix)};
  }
};

extern const Empresa empresa;
extern const Sistemad sistemad;

}  // namespace compras::schema
