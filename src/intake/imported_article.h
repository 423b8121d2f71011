#pragma once

#include "intake/intake_kind.h"

namespace compras {

/// Creates a line's article with its search codes, or else gives it the line's price. Answers the
/// article's place in `Brackets`.
std::size_t take_in_article(Session& s, const IntakeKind& kind, const ImportedLine& line,
                            bool en_euro);

}  // namespace compras
