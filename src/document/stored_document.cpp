/*
 * Finds headers and lines by key, and brings a document's lines from the server to the local
 * tables. In server mode `fetch_lines` has to succeed before `read_lines`, which scans only local
 * rows.
 */
#include "document/stored_document.h"

#include "context/messages.h"
#include "mirror/mirrors.h"
#include "session/lookups.h"

namespace compras {
namespace {

/// Number 0 stands for what has not been stored yet: there is no need to ask for it.
Lookup find_numbered(Session& s, const Table& table, const Values& key) {
  // The last part of the key decides: the number for a header, the line for a line.
  if (!is_empty(key.back())) return look_up(s, table, key);
  // Leaves the row that was current, so that a miss does not show an earlier document.
  s.cursor(table).go_to_end();
  return Lookup::missing;
}

}  // namespace

Lookup find_header(Session& s, DocumentKind kind, const DocumentKey& key) {
  return find_numbered(s, header_table(kind), {key.serie, key.numero});
}

Lookup find_line(Session& s, DocumentKind kind, const DocumentKey& key, Int linea) {
  return find_numbered(s, line_table(kind), {key.serie, key.numero, linea});
}

bool fetch_lines(Session& s, DocumentKind kind, const DocumentKey& key) {
  if (!s.server_mode()) return true;
  const Mirror& mirror = *mirror_of(header_table(kind));
  if (mirror.fetch_lines(s, line_table(kind), Values{s.empresa_actual, key.serie, key.numero})) {
    return true;
  }
  mete_err(s, "Error trayendo las líneas desde el servidor", Finding::server_error);
  return false;
}

std::vector<Line> read_lines(Session& s, DocumentKind kind, const DocumentKey& key) {
  const auto& table = line_table(kind);
  std::vector<Line> lines;
  // The scan has a cursor of its own, so the table's usual one keeps its row.
  for (Cursor& row : s.cursor(table, "lines").scan(of_document(s, table, key), table.by_linea)) {
    lines.push_back(read_line(row));
  }
  return lines;
}

}  // namespace compras
