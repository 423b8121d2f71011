/*
 * Fetches a document's lines and serves them to the list on screen. Headings and query are both
 * made from `listed_columns`, so the cells arrive in the order of the headings. `mete_lista` fills
 * `rows_` and `start_`, and the source reads them whenever a page is asked for.
 */
#include "document/lines_list.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "document/stored_document.h"
#include "platform/values/text.h"
#include "session/eje_sql.h"

namespace compras {
namespace {

struct Listed {
  std::string_view column;
  ui::ListColumn shown;
};

// The line number must stay first, because `number_of` reads the front cell. The `a.` columns
// exist in the query just when `dimensions` adds the join.
std::vector<Listed> listed_columns(const LinesList::Extras& extras) {
  const Picture amount = "9,999,999.9999";
  const Picture measure = "9999.9999";
  std::vector<Listed> listed{{"l.linea", {"Línea", "9999", 6}},
                             {"l.descripcio", {"Descrip", Picture::text(60), 20}},
                             {"l.cantidad", {"Cantidad", amount}},
                             {"l.precio", {"Precio", amount}}};
  if (extras.net_price) listed.push_back({"l.a_pre", {"Preciodiv", amount}});
  if (extras.dimensions) {
    listed.insert(listed.end(), {{"a.largo", {"Largo", measure}},
                                 {"a.ancho", {"Ancho", measure}},
                                 {"a.alto", {"Alto", measure}}});
  }
  listed.push_back({"l.dto", {"Dto", "999.99"}});
  return listed;
}

}  // namespace

std::vector<ui::ListColumn> LinesList::columns() const {
  std::vector<ui::ListColumn> columns;
  for (const Listed& listed : listed_columns(extras_)) columns.push_back(listed.shown);
  return columns;
}

// The source keeps `this`, so the object must stay in place while the list is used. A later
// `mete_lista` shows without making a new source.
ui::ListSource LinesList::source() const {
  return [this](const ui::PageRequest& request) {
    return ui::source_of([this] { return rows_; }, start_)(request);
  };
}

void LinesList::mete_lista(const DocumentKey& document, Int open_on) {
  rows_.clear();
  start_ = 0;
  // Number 0 is a document not yet numbered: the list is left empty and no query is sent.
  if (document.numero == 0) return;

  std::vector<std::string> columns;
  for (const Listed& listed : listed_columns(extras_)) columns.emplace_back(listed.column);
  const std::string statement = fmt::format(
      "SELECT {} FROM {} l{} WHERE l.empresa=?empresa AND l.serie=?serie AND l.numero=?numero"
      " ORDER BY l.linea{}",
      join(columns, ","), line_table(kind_).name(),
      extras_.dimensions ? " JOIN articulo a ON a.empresa=l.empresa AND a.raiz=l.raiz"
                           " AND a.talla=l.talla AND a.color=l.color"
                         : "",
      s_.sys_reves ? " DESC" : "");
  sql::Result lines = eje_sql(s_, statement, {s_.empresa_actual, document.serie, document.numero});
  // The old rows are already gone, so after a failure the list is empty and shows no other
  // document's lines.
  if (!lines) return f_error(s_, "Error trayendo las líneas desde el servidor");

  for (Values& cells : lines.rows) {
    rows_.push_back({std::move(cells)});
    if (number_of(rows_.back()) == open_on) start_ = std::ssize(rows_) - 1;
  }
}

}  // namespace compras
