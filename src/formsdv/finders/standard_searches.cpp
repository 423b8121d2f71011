/*
 * Builds the searches file used when an installation has none. standards() lists each search
 * briefly, row_of expands it into a full row with its key expressions, and standard_searches puts
 * the rows under the file's columns. The values in row_of and the columns in standard_searches
 * must stay in the same order, since nothing but position joins them.
 */
#include <fmt/core.h>

#include "formsdv/finders/search.h"
#include "platform/values/text.h"
#include "schema/all_tables.h"

namespace compras::forms {
namespace {

// A search by the columns of an index that come after the company.
struct Standard {
  // Also gives the search its name, in capitals.
  std::string table;
  // Serves both as the index to search by and as the return index. It must exist in the table and
  // have the company as its first column.
  std::string tag;
  // One for each key box, in the order of the index's columns after the company; at most
  // kMostKeys.
  std::vector<std::string> titles;
  std::string camposgrid;
};

std::vector<Standard> standards() {
  const std::string party = "codigo,Código,12;nombre,Nombre,40;localidad,Población,20;";
  // codes("aduana") gives "aduana,Código,12;nombre,Descripción;". The second column has no width,
  // so it is worked out when the search is read.
  const auto codes = [](std::string_view code, std::string_view name = "nombre") {
    return fmt::format("{},Código,12;{},Descripción;", code, name);
  };
  return {
      {"proveedo", "codigo", {"Código"}, party},
      {"clientes", "codigo", {"Código"}, party},
      {"articulo",
       "empresa",
       {"Artículo", "Talla", "Color"},
       "raiz,Artículo,18;talla,Talla;color,Color;descrip,Descripción,40;"},
      {"fpago", "numero", {"Forma de pago"}, "numero,F.Pago,10;descripcio,Descripción;"},
      {"almacen", "codigo", {"Almacén"}, codes("codigo", "descripcio")},
      {"divisa", "codigo", {"Divisa"}, codes("codigo")},
      {"familia", "codigo", {"Familia"}, codes("codigo")},
      {"fabrica", "codigo", {"Fabricante"}, codes("codigo")},
      {"aduana", "codigo", {"Aduana"}, codes("aduana")},
  };
}

Values row_of(const Standard& standard) {
  // Neither the table nor the index is checked for null, so each entry in standards() must name
  // real ones.
  const ColumnList& key = schema::find_table(standard.table)->find_index(standard.tag)->columns();
  Values titles(Search::kMostKeys, std::string());
  Values columns = titles;
  // The key text starts with the company at 4 characters, and each key box follows at its column's
  // width. key_values cuts by position, so an unpadded part would shift all those after it.
  std::vector<std::string> ida{"rellena(ODVAPP.cEmpresa_actual, 4)"};
  std::vector<std::string> vuelta;
  for (std::size_t k = 0; k < standard.titles.size(); ++k) {
    // Position 0 is the company, so key box k belongs to column k + 1.
    const AnyColumn& column = key[k + 1];
    titles[k] = standard.titles[k];
    columns[k] = column.name();
    ida.push_back(fmt::format("rellena(cParametro{}, {})", k + 1, column.width()));
    // The return text leaves the company out; hand_back puts it in front when the return index
    // begins with it.
    vuelta.push_back(fmt::format("rellena({}, {})", column.name(), column.width()));
  }
  // The two blanks among the later values are fempresa and setkey; left blank, they make the
  // search keep to the current company.
  return {upper(standard.table),
          titles[0],
          titles[1],
          titles[2],
          titles[3],
          standard.table,
          standard.tag,
          std::string(),
          columns[0],
          columns[1],
          columns[2],
          columns[3],
          join(ida, " + "),
          join(vuelta, " + "),
          std::string(),
          standard.camposgrid,
          standard.tag};
}

}  // namespace

DbfTable standard_searches() {
  // search_of reads these columns by name, so a renamed one must change there too.
  DbfTable file{{{"fichero", ColumnType::text, 20},
                 {"titulo1", ColumnType::text, 30},
                 {"titulo2", ColumnType::text, 30},
                 {"titulo3", ColumnType::text, 30},
                 {"titulo4", ColumnType::text, 30},
                 {"fich_ida", ColumnType::text, 20},
                 {"tagida", ColumnType::text, 20},
                 {"fempresa", ColumnType::text, 120},
                 {"campo1", ColumnType::text, 20},
                 {"campo2", ColumnType::text, 20},
                 {"campo3", ColumnType::text, 20},
                 {"campo4", ColumnType::text, 20},
                 {"exp_ida", ColumnType::text, 200},
                 {"exp_vuelta", ColumnType::text, 200},
                 {"setkey", ColumnType::text, 120},
                 {"camposgrid", ColumnType::text, 250},
                 {"tagvuelta", ColumnType::text, 20}}};
  for (const Standard& standard : standards()) file.rows.push_back(row_of(standard));
  return file;
}

}  // namespace compras::forms
