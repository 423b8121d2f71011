#pragma once

// Documents and books are kept in euros or in pesetas; `en_euro` says which.

#include "context/session.h"

namespace compras {

/// Euro amounts have cents; peseta amounts are whole.
constexpr int money_decimals(bool en_euro) { return en_euro ? 2 : 0; }

/// An amount of one currency in another, not rounded.
Decimal convert(const Session& s, const Decimal& amount, bool from_euros, bool to_euros);

/// The same as a sum of money: rounded to cents or to whole pesetas when the currency changes.
Decimal convert_money(const Session& s, const Decimal& amount, bool from_euros, bool to_euros);

/// An amount in the book currency, with the decimals that an accumulator keeps: whatever the
/// accumulator holds, subtracting it takes out to the last digit what adding it put in.
Decimal in_books(const Session& s, const Decimal& amount, bool en_euro);

}  // namespace compras
