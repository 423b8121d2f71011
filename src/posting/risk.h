#pragma once

// Credit risk: what is owed to each supplier (`pro2`) and by each client (`cli2`), in the book
// currency. The routines numbered 0 take an amount in that currency; those numbered 1 convert it.
// Nothing is refused: warnings join `m_error`.

#include <array>
#include <string_view>

#include "context/session.h"

namespace compras {

enum class Bucket {
  notes,     ///< "P": delivery notes that are not invoiced yet.
  invoices,  ///< "F": open invoices.
  bills,     ///< "E": instalments that have become bills.
};

/// What a posting changes in each of a party's buckets.
struct RiskChanges {
  std::array<Decimal, 3> amounts;

  Decimal& operator[](Bucket bucket) { return amounts[static_cast<std::size_t>(bucket)]; }
  const Decimal& operator[](Bucket bucket) const {
    return amounts[static_cast<std::size_t>(bucket)];
  }
};

/// Adds to a supplier's risk, and warns when that leaves it above the supplier's limit.
void i0rp(Session& s, Bucket bucket, std::string_view supplier, const Decimal& amount);
void i1rp(Session& s, Bucket bucket, std::string_view supplier, const Decimal& amount,
          bool en_euro);

/// Takes from a supplier's risk; never warns.
void d0rp(Session& s, Bucket bucket, std::string_view supplier, const Decimal& amount);
void d1rp(Session& s, Bucket bucket, std::string_view supplier, const Decimal& amount,
          bool en_euro);

/// Moves a supplier's risk from one bucket to another; never warns.
void i0rp_tra(Session& s, Bucket from, Bucket to, std::string_view supplier, const Decimal& amount);
void i1rp_tra(Session& s, Bucket from, Bucket to, std::string_view supplier, const Decimal& amount,
              bool en_euro);

/// Posts at once what the instalments of one invoice move in a supplier's buckets, given in the
/// invoice's currency. Each bucket's change is converted as one sum: instalments that add up to
/// the invoice take out exactly what the invoice put in, and give back exactly what they took.
/// Warns when the risk grows above the limit.
void i1rp_mov(Session& s, std::string_view supplier, const RiskChanges& changes, bool en_euro);

/// Adds to the risk of a client, or of the parent that bears it. Warns when the amount reaches the
/// client's maximum, and when it leaves the risk above the limit.
void i0rc(Session& s, Bucket bucket, std::string_view client, const Decimal& amount);
void i1rc(Session& s, Bucket bucket, std::string_view client, const Decimal& amount, bool en_euro);

/// Takes from a client's risk, and warns when it is still above the limit.
void d1rc(Session& s, Bucket bucket, std::string_view client, const Decimal& amount, bool en_euro);

/// Moves a client's risk from one bucket to another; never warns.
void i0rc_tra(Session& s, Bucket from, Bucket to, std::string_view client, const Decimal& amount);
void i1rc_tra(Session& s, Bucket from, Bucket to, std::string_view client, const Decimal& amount,
              bool en_euro);

/// The same as `i1rp_mov` for a client, or for the parent that bears its risk.
void i1rc_mov(Session& s, std::string_view client, const RiskChanges& changes, bool en_euro);

}  // namespace compras
