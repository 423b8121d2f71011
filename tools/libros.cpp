// Prints the books of a data folder: supplier documents with their lines and due dates, stock,
// purchase statistics and supplier risk. `./run` shows with it what a sample invoice has posted.

#include <fmt/core.h>

#include <iostream>

#include "host/storage.h"
#include "platform/values/text.h"

namespace compras {
namespace {

// Both views point at string literals, which last for the whole run, so nothing here owns text.
struct Section {
  std::string_view title;
  std::string_view statement;
};

// Amounts are stored as exact text, so they print as they stand.
constexpr Section kSections[] = {
    {"Facturas de proveedor",
     "SELECT serie,numero,cliente AS proveedor,fecha,refer,base1,iva1,base2,iva2,base3,iva3,"
     "base4,iva4,total FROM entrada ORDER BY empresa,serie,numero"},
    {"Líneas de factura",
     "SELECT serie,numero,linea,raiz,cantidad,precio,dto,total_l FROM lineaent"
     " ORDER BY empresa,serie,numero,linea"},
    {"Vencimientos",
     "SELECT serie,numero,dias AS vence,importe,recibido FROM lindeu2"
     " ORDER BY empresa,serie,numero,dias"},
    {"Albaranes de proveedor",
     "SELECT serie,numero,proveedo AS proveedor,fecha,refer,total FROM albpro"
     " ORDER BY empresa,serie,numero"},
    {"Líneas de albarán",
     "SELECT serie,numero,linea,raiz,cantidad,precio,dto,total_l FROM linalbp"
     " ORDER BY empresa,serie,numero,linea"},
    {"Existencias", "SELECT raiz,almacen,stock FROM exist ORDER BY empresa,raiz,almacen"},
    {"Compras del mes",
     "SELECT raiz,cliente AS proveedor,\"año\",mes,entrada_u,entrada_p FROM acump"
     " ORDER BY empresa,raiz,cliente,\"año\",mes"},
    {"Riesgo de proveedores",
     "SELECT codigo,riesgo_pf,riesgo_f,riesgo_ef,riesgo_t FROM pro2 ORDER BY empresa,codigo"},
};

// Reads the whole result before printing, because column widths depend on every row. A failed
// statement throws, which ends the run in `main` with status 1 and leaves the later sections
// unprinted.
void print(sql::Connection& books, const Section& section) {
  const sql::Result result = books.read(section.statement);
  if (!result) throw std::runtime_error(result.error);
  fmt::print("\n{}\n", section.title);
  // An empty section still shows its title, but no column headings.
  if (result.rows.empty()) return fmt::print("  (ninguno)\n");
  std::vector<std::size_t> widths;
  // Widths start from the headings, so a column is never narrower than its name: `raiz` gives at
  // least 4.
  for (const std::string& column : result.columns) widths.push_back(column.size());
  std::vector<std::vector<std::string>> cells;
  for (const Values& row : result.rows) {
    // The reference stays valid because `cells` grows only at the start of each row.
    auto& texts = cells.emplace_back();
    for (std::size_t k = 0; k < row.size(); ++k) {
      texts.push_back(as<std::string>(row[k]));
      // Sizes are in bytes, so an accented letter in UTF-8 counts as two and can only make the
      // column wider than needed.
      widths[k] = std::max(widths[k], texts.back().size());
    }
  }
  const auto line = [&](const std::vector<std::string>& texts) {
    // This space plus the one before each cell indents the line by two, level with `(ninguno)`.
    // With widths 6 and 3, the second cell starts after 2 + 6 + 1 characters.
    std::string out = " ";
    for (std::size_t k = 0; k < texts.size(); ++k)
      out += fmt::format(" {:<{}}", texts[k], widths[k]);
    fmt::print("{}\n", trim_right(out));
  };
  line(result.columns);
  for (const auto& texts : cells) line(texts);
}

// Wrong usage, meaning any operand at all, exits with 2, which keeps it apart from the 1 that
// `main` returns for an exception.
int libros(const Options& options) {
  if (options.help || !options.operands.empty()) {
    std::cout << "Uso: libros --datos DIR\n";
    return options.help ? 0 : 2;
  }
  Storage storage = open_storage(options);
  // The server connection wins when there is one. The reference borrows from `storage`, which must
  // therefore outlive the loop below.
  sql::Connection& books = storage.server ? *storage.server : storage.tables->connection();
  for (const Section& section : kSections) print(books, section);
  return 0;
}

}  // namespace
}  // namespace compras

// Options are parsed inside the `try`, so an exception from parsing is also reported on stderr.
int main(int argc, char** argv) {
  try {
    return compras::libros(compras::parse_options({argv + 1, argv + argc}));
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
