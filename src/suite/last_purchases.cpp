/*
 * Gathers earlier purchase lines, newest in index order first, and shows them in a list.
 * `show_last_purchases` chooses the local database or one over the server connection, and hands it
 * to the search by article or by supplier. Both read backwards with cursors of their own and build
 * their rows with `row_of`.
 */
#include "suite/last_purchases.h"

#include "context/key_conditions.h"
#include "context/messages.h"
#include "platform/ui/dialogs.h"
#include "schema/purchases.h"

namespace compras {
namespace {

using schema::entrada;
using schema::lineaent;

constexpr std::size_t kListed = 20;

// The nine cells must keep the order of the columns given to `browse`. Both cursors must already
// stand on their rows.
ui::ListRow row_of(const Cursor& invoice, const Cursor& line) {
  return {{invoice[entrada.fecha], invoice[entrada.serie], invoice[entrada.numero],
           invoice[entrada.proveedo], line[lineaent.raiz], line[lineaent.cantidad],
           line[lineaent.a_pre_s], line[lineaent.dto], invoice[entrada.divisa]}};
}

ui::ListRows last_of_article(const Session& s, Database& books, std::string_view supplier,
                             const ArticleKey& article) {
  Cursor invoice(books, entrada);
  Cursor line(books, lineaent);
  line.set_order(&lineaent.by_article);
  line.set_filter(of_article(s, lineaent, article));
  ui::ListRows rows;
  while (rows.size() < kListed && line.previous()) {
    // Moves to the header of this line, which supplies the supplier, the date and the currency.
    invoice.find(of_document(s, entrada, document_of(line, lineaent)));
    // Lines of other suppliers do not count towards `kListed`, so a rare supplier may mean reading
    // all the article's lines.
    if (supplier.empty() || invoice[entrada.proveedo] == supplier) {
      rows.push_back(row_of(invoice, line));
    }
  }
  return rows;
}

ui::ListRows last_of_supplier(const Session& s, Database& books, std::string_view supplier) {
  Cursor invoice(books, entrada);
  Cursor lines(books, lineaent);
  invoice.set_order(&entrada.by_party);
  invoice.set_filter(entrada.empresa == s.empresa_actual && entrada.proveedo == supplier);
  ui::ListRows rows;
  // The limit is tested between invoices: with 19 rows listed, an invoice of 5 lines is still
  // added whole, giving 24.
  while (rows.size() < kListed && invoice.previous()) {
    const Condition its_lines = of_document(s, lineaent, document_of(invoice, entrada));
    for (Cursor& line : lines.scan(its_lines, lineaent.by_linea)) {
      rows.push_back(row_of(invoice, line));
    }
  }
  return rows;
}

}  // namespace

void show_last_purchases(Session& s, std::string_view supplier, const ArticleKey& article) {
  // Declared out here because `books` may refer to it until the searches end.
  std::optional<Database> server;
  Database& books = s.server_mode() ? server.emplace(*s.sys_conexion) : s.db;
  const ui::ListRows rows = article.raiz.empty() ? last_of_supplier(s, books, supplier)
                                                 : last_of_article(s, books, supplier, article);
  if (rows.empty()) return f_error(s, "No hay compras anteriores");
  ui::browse(*s.desktop, "ULTIMAS COMPRAS",
             {{"Fecha", "@DE"},
              {"Serie", "XX", 5},
              {"Factura", "9999999999"},
              {"Proveedor", Picture::text(10)},
              {"Artículo", Picture::text(16)},
              {"Cantidad", "9999999.9999"},
              {"Precio", "9999999.9999"},
              {"Dto", "999.99"},
              {"Divisa", Picture::text(10), 6}},
             ui::source_of([&] { return rows; }));
}

}  // namespace compras
