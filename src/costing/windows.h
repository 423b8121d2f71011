#pragma once

// The costing windows of the document screens. They work on the screen's header or line, and store
// nothing themselves.

#include "costing/line.h"

namespace compras {

/// Shows a document's totals by VAT bracket, in its own currency and in the supplier's.
void totalp(Session& s, const Header& header);

/// Shows what the import adds to the supplier's total.
void totalimp(Session& s, const Header& header);

/// Lets the user enter the customs agent, the import expenses and the duty.
void importa(Session& s, Header& header);

/// Lets the user enter the length, width and height that the company uses. None is left at 0.
void unidad(Session& s, Line& line);

}  // namespace compras
