#pragma once

#include <optional>
#include <string>

#include "document/document_store.h"
#include "document/stored_document.h"

namespace compras {

/// The document that a screen shows, as it is being typed: its variables, and the rules that fill
/// one from another. What has not been saved yet lives only here, attachments included.
class Draft {
 public:
  Draft(Session& session, DocumentKind kind);

  Session& s;
  Header header;
  Line line;
  Attachments header_attachments;
  Attachments line_attachments;

  // Shown beside the codes
  std::string cnombre;
  std::string idioma;
  std::string fpnombre;
  std::string vigencia;

  /// The stored line that `line` was taken from; none for a line being typed.
  std::optional<Int> shown_line;

  /// The user types each line's total, and the price follows from it.
  bool typed_totals = false;

  /// Whether the header, or the line, is stored. One that is becomes current in its table.
  Lookup buscar() { return find_header(s, header.kind, header.key()); }
  Lookup l_buscar() { return find_line(s, header.kind, header.key(), line.linea); }

  /// Take the variables from the row that is current in their table.
  void muestra();
  void l_muestra();

  /// Start a new document of the same series and currency, or a new line, with that number.
  void limpiar(Int numero = 0);
  void l_limpiar(Int linea = 0);

  /// Shows the supplier's name and, on a document that is not stored, takes its conditions.
  void m_cliente();

  /// Shows the name of the payment method.
  void m_fpago();

  /// Takes the article's weight and, on a line that is not stored, its description, measures and
  /// price.
  void m_arti();

  /// Takes the rate of the currency on the document's date, 1 when there is none, and totals.
  void fetch_rate();

  /// The same only for a rate of 0. Without a currency the rate is always 1.
  void complete_rate();

  /// Works out the amounts of the line.
  void ajusta_total();

  /// Works out the totals of the header; false when that is refused.
  bool calcula2();

 private:
  void take_conditions(const Cursor& supplier);
  void take_article(const Cursor& article);
};

}  // namespace compras
