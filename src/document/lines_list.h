#pragma once

#include "costing/header.h"
#include "platform/ui/list.h"

namespace compras {

/// The list `LINEAS`: the stored lines of the document on screen.
class LinesList {
 public:
  struct Extras {
    bool net_price = false;   ///< Also the price in the document's currency.
    bool dimensions = false;  ///< Also those of the article; a line without one is left out.
  };

  LinesList(Session& s, DocumentKind kind, Extras extras) : s_(s), kind_(kind), extras_(extras) {}

  std::vector<ui::ListColumn> columns() const;
  ui::ListSource source() const;

  /// Fetches the lines of a document. The list will open on the line of that number, if it has it.
  void mete_lista(const DocumentKey& document, Int open_on = 0);

  static Int number_of(const ui::ListRow& row) { return as<Int>(row.cells.front()); }

 private:
  Session& s_;
  DocumentKind kind_;
  Extras extras_;
  ui::ListRows rows_;
  Int start_ = 0;
};

}  // namespace compras
