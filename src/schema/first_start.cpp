/*
 * Gives an empty installation the rows it begins with: a company, its warehouse, the VAT rates and
 * a user. The presence of a company is what marks the work as done, and all the rows go in within
 * one transaction.
 */
#include "schema/first_start.h"

#include "platform/tables/cursor.h"
#include "schema/administration.h"
#include "schema/company.h"
#include "schema/stock.h"

namespace compras::schema {
namespace {

void add_company(Database& db) {
  // `almacen` "1" is the code of the warehouse inserted below; the two must agree.
  Assignments company{empresa.empresa = kFirstCompany,
                      empresa.nombre = "MI EMPRESA",
                      empresa.serie = "A",
                      empresa.almacen = "1",
                      empresa.tipoiva = 1,
                      empresa.en_euro = true,
                      empresa.defecto = "E"};
  assign(company, empresa.venta, {"E", "E", "E", "E"});
  db.insert(empresa, company);
  db.insert(almacen, {almacen.empresa = kFirstCompany, almacen.codigo = "1",
                      almacen.descripcio = "ALMACÉN GENERAL", almacen.en_euro = true});
}

void add_vat_rates(Database& db) {
  // Only the first regime, index 0, is filled, with one rate per bracket. In bracket 2 a document
  // of 31 August 2012 takes 8 with a surcharge of 1, and one of 1 September takes 10 with 1.4.
  Assignments rates{sistemad.fecha_iva1 = Date(2012, 9, 1), sistemad.fecha_iva2 = Date(1990, 1, 1)};
  assign(rates, sistemad.iva[0], {21, 10, 4, 0});
  assign(rates, sistemad.rec[0], {5.2_d, 1.4_d, 0.5_d, 0});
  assign(rates, sistemad.iva_ant[0], {18, 8, 4, 0});
  assign(rates, sistemad.rec_ant[0], {4, 1, 0.5_d, 0});
  db.insert(sistemad, rates);
}

}  // namespace

bool first_start(Database& db) {
  // Spares later starts the transaction.
  if (db.exists(empresa)) return false;
  return db.transact_if([&] {
    if (db.exists(empresa)) return false;  // Another process has just done it.
    add_company(db);
    // Rates and users are tested on their own, so rows already there are kept even when no company
    // exists.
    if (!db.exists(sistemad)) add_vat_rates(db);
    if (!db.exists(usuario)) {
      db.insert(usuario, {usuario.usuario = kFirstUser, usuario.nombre = "Administrador"});
    }
    return true;
  });
}

}  // namespace compras::schema
