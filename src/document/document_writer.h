#pragma once

#include "document/document_change.h"

namespace compras {

/// The writes of one `UserAction` to one document: `open`, any writes, and `post`. Each step
/// answers false when the action must be given up.
class DocumentWriter {
 public:
  DocumentWriter(Session& s, const DocumentRules& rules) : s_(s), rules_(rules) {}

  /// The two tables that the action must lock.
  TableList tables() const;

  /// Finds how the document stands. For number 0 it takes the next number of the series.
  [[nodiscard]] bool open(DocumentKey key);

  const DocumentKey& key() const { return change_.key; }

  /// The header as `open` found it; nothing for a new document.
  const std::optional<Header>& stored() const { return change_.before; }

  /// The number for a new line. `l_salvar` refuses one that is too high, or that a failing server
  /// gave.
  Int numera_l();

  /// Both write what a screen edits, and `also`, to the stored row or to a new one.
  [[nodiscard]] bool salvar(Header header, const Assignments& also = {});
  [[nodiscard]] bool l_salvar(Header header, const Line& line, const Assignments& also = {});

  /// Deletes the line on which the cursor stands.
  [[nodiscard]] bool l_borrar(Cursor& row);

  /// Deletes the document with its lines.
  [[nodiscard]] bool borrar();

  enum class Reposting { later, now };

  /// Brings the books in line. In the server modes the server does, when the action commits; there
  /// a re-post is an action of its own. Locally, a re-post left for `later` is marked as due in the
  /// books, and one done `now`, or the document's deletion, takes that mark away.
  [[nodiscard]] bool post(Reposting when = Reposting::later);

  /// The stored lines that have been changed or deleted, as they were.
  std::vector<Line> replaced_lines() const;

 private:
  Int numera_c(const std::string& serie);
  bool write(Cursor& row, Assignments values, const Assignments& also, std::string_view failure);

  Session& s_;
  const DocumentRules& rules_;
  DocumentChange change_;
  bool deleted_ = false;  // The header has gone, and with it any re-post that was due.
};

}  // namespace compras
