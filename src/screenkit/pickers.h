#pragma once

// The lists from which a field takes its code. Each begins at the first row at or after the start
// value, and has no cancel: the highlighted row is the choice, and is left current in
// `s.cursor(table)`. An empty list, or a server that does not answer, gives the empty key.

#include <string>
#include <string_view>

#include "context/session.h"
#include "session/sel_fpag.h"

namespace compras {

/// An article, by any of its search codes. It is left current in `articulo`.
ArticleKey sel_art(Session& s, const ArticleKey& start);

/// The article picker of the server modes.
ArticleKey sel_ax(Session& s, std::string_view raiz);

enum class SupplierOrder { by_code = 1, by_name = 2 };

/// A supplier's code. `start` is a code or a name, as the order is.
std::string sel_p(Session& s, std::string_view start, SupplierOrder order);

std::string sel_alm(Session& s, std::string_view start);  ///< A warehouse.
std::string sel_div(Session& s, std::string_view start);  ///< A currency.
std::string sel_adu(Session& s, std::string_view start);  ///< A customs agent.
std::string sel_fab(Session& s, std::string_view start);  ///< A factory.
std::string sel_di(Session& s, std::string_view start);   ///< A division.
std::string sel_l(Session& s, std::string_view start);    ///< A product line.

/// A supplier invoice: of one supplier, when one is given.
DocumentKey sel_ent(Session& s, const DocumentKey& start, std::string_view supplier = {});

enum class Notes { all, not_invoiced };

/// A supplier delivery note.
DocumentKey sel_albp(Session& s, const DocumentKey& start, Notes which = Notes::all);

}  // namespace compras
