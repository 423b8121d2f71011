#pragma once

#include <functional>

#include "intake/intake_kind.h"

namespace compras {

struct IntakeResult {
  std::string refusal;  ///< Why nothing was written; empty when the table was taken in.
  Int first = 0;        ///< The numbers of the new invoices.
  Int last = 0;
  std::string findings;  ///< What the user should know about them.
};

/// Told after each invoice how many of the table's rows have been read.
using IntakeProgress = std::function<void(Int done, Int total)>;

/// Turns the import table of that name into invoices of the current company and its default series,
/// with their totals, risk and instalments, and creates the parties and articles that they need.
/// It is one transaction, in local mode only, and shows no window of its own.
IntakeResult run_intake(Session& s, const IntakeKind& kind, std::string_view table_name,
                        const IntakeProgress& progress = {});

}  // namespace compras
