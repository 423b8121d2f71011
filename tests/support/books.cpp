/*
 * Builds a small set of books in a scratch folder for a test to work on, and reads them back as
 * text. The constructor creates the tables, writes the first records, adds the sample data on
 * request and only then starts the session. Later rows go straight into the tables through `db`,
 * and take their company from `s` by default.
 */
#include "support/books.h"

#include <algorithm>
#include <fstream>

#include "context/config.h"
#include "platform/values/text.h"
#include "schema/all_tables.h"
#include "schema/company.h"
#include "schema/first_start.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "session/program_start.h"

namespace compras::test {

// The header's member order matters here: the folder must be constructed before the database opens
// in it, and `db` bound before the session takes it.
Books::Books(Data data)
    : database(Database::open(folder.path(), schema::all_tables())), db(*database), s(db) {
  schema::first_start(db);
  if (data == Data::demo) schema::add_demo_data(db);
  start_session(s, folder.path());
}

RecordId Books::add(const Table& table, Assignments values) {
  const AnyColumn* company = table.find_column("empresa");
  if (company != nullptr && std::ranges::count(values, company, &Assignment::column) == 0) {
    values.push_back({company, s.empresa_actual});
  }
  return db.insert(table, values);
}

void Books::set_company(const Assignments& values) {
  db.update(schema::empresa, values, schema::empresa.empresa == s.empresa_actual);
  valores(s);
}

void Books::add_purchase_order() {
  using namespace schema;
  add(compra,
      {compra.serie = "A", compra.numero = 5, compra.proveedo = "P1", compra.en_euro = true});
  add(lineacom,
      {lineacom.serie = "A", lineacom.numero = 5, lineacom.linea = 1, lineacom.raiz = "A1",
       lineacom.almacen = "1", lineacom.cantidad = 20, lineacom.precio = 10});
  // Set by hand to the 20 units of the order line, as these are plain inserts.
  add(exist, {exist.raiz = "A1", exist.almacen = "1", exist.stock_pedi = 20});
}

void Books::configure(const std::string& key, const std::string& value) {
  std::ofstream(folder / kConfigFile, std::ios::app) << key << '=' << value << '\n';
}

std::string Books::said() { return replace_all(std::exchange(s.m_error, {}), "\r", " / "); }

void start_session(Session& s, const std::filesystem::path& data_folder) {
  s.data_folder = data_folder;
  s.sys_formatos = data_folder;
  s.empresa_actual = schema::kFirstCompany;
  s.usuario_actual = s.clave_usuario = schema::kFirstUser;
  segurida(s, "PRUEBA");
}

std::vector<std::string> rows_of(Database& db, const ColumnList& columns, const Condition& where) {
  std::vector<std::string> rows;
  // The first column decides the table, so `columns` must not be empty and must all belong to that
  // one table.
  Cursor cursor(db, columns.front().get().table());
  for (const Cursor& row : cursor.scan(where)) {
    std::vector<std::string> cells;
    for (const AnyColumn& column : columns) cells.push_back(as<std::string>(row.value(column)));
    rows.push_back(join(cells, "|"));
  }
  return rows;
}

}  // namespace compras::test
