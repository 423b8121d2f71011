/*
 * Writes two small DBF files, one of supplier invoices and one of client invoices, taking file
 * name and columns from each `IntakeKind`. The rows give only what varies, and `write_table` adds
 * the constant cells. A table already present under the default name is not overwritten.
 */
#include "intake/demo_tables.h"

#include "intake/intake_kind.h"
#include "platform/tables/dbf/dbf_table.h"

namespace compras {
namespace {

struct DemoRow {
  std::string num_fact, party;
  int day;
  std::string cod_articu, articulo;
  Int tipo_iva;
  Decimal precio, dto, cantidad;
};

void write_table(const std::filesystem::path& folder, const IntakeKind& kind,
                 std::initializer_list<DemoRow> rows) {
  if (find_table_file(folder, kind.default_table)) return;
  DbfTable table{kind.columns.all()};
  for (const DemoRow& row : rows) {
    // The cells follow the order of `ImportColumns::all`; a column added or moved there must be
    // changed here too. The last one, the delivery note, is left blank.
    table.rows.push_back({row.num_fact, row.party, "30", Date(2026, 1, row.day), true,
                          "FACTURA DE EJEMPLO", row.cod_articu, row.articulo, row.tipo_iva,
                          row.precio, row.dto, row.cantidad, ""});
  }
  write_dbf(folder / (std::string(kind.default_table) + ".dbf"), table);
}

}  // namespace

// Each table names a party and an article that the sample company does not have yet.
void write_demo_import_tables(const std::filesystem::path& data_folder) {
  // Rows of one invoice must be adjacent, because the reader starts another whenever number or
  // party changes: these five rows make three invoices.
  write_table(data_folder, supplier_intake(),
              {{"2026/101", "P1", 12, "A1", "TORNILLO HEXAGONAL M8, CAJA DE 100", 1, 10, 0, 20},
               {"2026/101", "P1", 12, "A4", "JUEGO DE LLAVES DE VASO", 1, 48, 5, 3},
               {"F-77", "P2", 14, "A2", "ACEITE DE OLIVA VIRGEN EXTRA, 5 L", 2, 24.5_d, 0, 12},
               {"F-77", "P2", 14, "A3", "HARINA DE TRIGO, SACO DE 25 KG", 3, 12.5_d, 2, 8},
               {"0345", "P5", 15, "A5", "PIÑONES, BOLSA DE 100 G", 2, 6.15_d, 15, 7}});
  write_table(data_folder, client_intake(),
              {{"V-1", "C1", 19, "A1", "TORNILLO HEXAGONAL M8, CAJA DE 100", 1, 14.5_d, 0, 6},
               {"V-1", "C1", 19, "A4", "JUEGO DE LLAVES DE VASO", 1, 69.9_d, 10, 1},
               {"V-2", "C3", 20, "A6", "CAÑA DE LOMO, PIEZA", 2, 32, 0, 2}});
}

}  // namespace compras
