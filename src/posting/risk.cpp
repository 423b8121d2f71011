/*
 * Keeps the three risk buckets of each supplier and client, and their total. The public routines
 * turn their amounts into a set of bucket changes, which `post` adds to the party's row in one go.
 * Limits are compared with the total that `post` answers, so a warning comes after the posting and
 * does not undo it. For clients, `terms_of` first settles whose row is touched.
 */
#include "posting/risk.h"

#include "context/messages.h"
#include "posting/accumulator.h"
#include "posting/money.h"
#include "schema/parties.h"

namespace compras {
namespace {

using schema::cli2;
using schema::clientes;
using schema::pro2;

using Changes = RiskChanges;

Changes into(Bucket bucket, const Decimal& amount) {
  Changes changes;
  changes[bucket] = amount;
  return changes;
}

Changes between(Bucket from, Bucket to, const Decimal& amount) {
  // Subtracting from the set, not assigning, makes a move within one bucket come to zero.
  Changes changes = into(to, amount);
  changes[from] -= amount;
  return changes;
}

/// Answers the party's total risk afterwards.
Decimal post(Session& s, const schema::Risk& risk, std::string_view party, Changes changes) {
  // Filled in by `change`, so it means something only once `accumulate` has run it.
  Decimal total;
  const auto change = [&](const Cursor& row) -> Assignments {
    const Decimal notes = row[risk.riesgo_pf] + changes[Bucket::notes];
    const Decimal invoices = row[risk.riesgo_f] + changes[Bucket::invoices];
    const Decimal bills = row[risk.riesgo_ef] + changes[Bucket::bills];
    // The total is summed anew from the buckets, not carried forward from `riesgo_t`.
    total = notes + invoices + bills;
    return {risk.riesgo_pf = notes, risk.riesgo_f = invoices, risk.riesgo_ef = bills,
            risk.riesgo_t = total};
  };
  accumulate(s, risk, {risk.empresa = s.empresa_actual, risk.codigo = party}, change,
             [&]() -> Assignments { return {risk.en_euro = s.books_in_euros()}; });
  return total;
}

// A limit of zero means no limit. With a limit of 1000, a total of 1000 passes in silence and
// 1000.01 warns.
void warn_above(Session& s, const Decimal& limit, const Decimal& total) {
  if (!limit.is_zero() && total > limit) mete_err(s, "Supera el riesgo permitido");
}

/// Each bucket's change in the book currency.
Changes in_books(const Session& s, const Changes& changes, bool en_euro) {
  Changes converted;
  for (std::size_t k = 0; k < changes.amounts.size(); ++k) {
    converted.amounts[k] = in_books(s, changes.amounts[k], en_euro);
  }
  return converted;
}

// Looks at the net change: 100 out of `invoices` and 100 into `bills` is no rise.
bool raises(const Changes& changes) {
  return changes[Bucket::notes] + changes[Bucket::invoices] + changes[Bucket::bills] > 0;
}

// Calls for the same table share the cursor named "risk", so a second lookup moves the row that
// the first one answered.
const Cursor& party_row(Session& s, const schema::Party& table, std::string_view codigo) {
  Cursor& row = s.cursor(table, "risk");
  row.find(table.empresa == s.empresa_actual && table.codigo == codigo);
  return row;
}

struct ClientTerms {
  std::string holder;  ///< Who bears the client's risk.
  Decimal limit;
  Decimal maximo;
};

// Finds who bears the risk: the client itself while `tipomad` is 2 or less, otherwise its `madre`.
// The limit then comes from the parent, or stays the client's own when the parent is not found;
// `maximo` is the client's own in both cases.
ClientTerms terms_of(Session& s, std::string_view client) {
  const Cursor& own = party_row(s, clientes, client);
  // Copied before the parent is looked up, because that lookup moves the cursor behind `own`.
  ClientTerms terms{std::string(client), own[clientes.riesgo_l], own[clientes.maximo]};
  if (own[clientes.tipomad] <= 2) return terms;

  terms.holder = own[clientes.madre];
  const Cursor& parent = party_row(s, clientes, terms.holder);
  if (!parent.at_end()) terms.limit = parent[clientes.riesgo_l];
  return terms;
}

}  // namespace

void i0rp(Session& s, Bucket bucket, std::string_view supplier, const Decimal& amount) {
  const Decimal limit = party_row(s, schema::proveedo, supplier)[schema::proveedo.riesgo_l];
  warn_above(s, limit, post(s, pro2, supplier, into(bucket, amount)));
}

void d0rp(Session& s, Bucket bucket, std::string_view supplier, const Decimal& amount) {
  post(s, pro2, supplier, into(bucket, -amount));
}

void i0rp_tra(Session& s, Bucket from, Bucket to, std::string_view supplier,
              const Decimal& amount) {
  post(s, pro2, supplier, between(from, to, amount));
}

// The maximum applies to the single amount and is already reached by an equal one, whereas the
// limit applies to the accumulated total. Both warnings can come from one call.
void i0rc(Session& s, Bucket bucket, std::string_view client, const Decimal& amount) {
  const ClientTerms terms = terms_of(s, client);
  if (!terms.maximo.is_zero() && amount >= terms.maximo) {
    mete_err(s, "Supera el importe máximo permitido");
  }
  warn_above(s, terms.limit, post(s, cli2, terms.holder, into(bucket, amount)));
}

// The holder is looked up here too, so that the move lands on the row to which `i0rc` added.
void i0rc_tra(Session& s, Bucket from, Bucket to, std::string_view client, const Decimal& amount) {
  post(s, cli2, terms_of(s, client).holder, between(from, to, amount));
}

void i1rp_mov(Session& s, std::string_view supplier, const RiskChanges& changes, bool en_euro) {
  const Changes converted = in_books(s, changes, en_euro);
  const Decimal total = post(s, pro2, supplier, converted);
  // A posting that lowers the risk or only shifts it stays silent, even if the total is still
  // above the limit.
  if (!raises(converted)) return;
  warn_above(s, party_row(s, schema::proveedo, supplier)[schema::proveedo.riesgo_l], total);
}

void i1rc_mov(Session& s, std::string_view client, const RiskChanges& changes, bool en_euro) {
  const Changes converted = in_books(s, changes, en_euro);
  // Needed even when nothing rises, since the posting goes to the holder's row.
  const ClientTerms terms = terms_of(s, client);
  const Decimal total = post(s, cli2, terms.holder, converted);
  if (raises(converted)) warn_above(s, terms.limit, total);
}

void i1rp(Session& s, Bucket bucket, std::string_view supplier, const Decimal& amount,
          bool en_euro) {
  i0rp(s, bucket, supplier, in_books(s, amount, en_euro));
}

void d1rp(Session& s, Bucket bucket, std::string_view supplier, const Decimal& amount,
          bool en_euro) {
  d0rp(s, bucket, supplier, in_books(s, amount, en_euro));
}

void i1rp_tra(Session& s, Bucket from, Bucket to, std::string_view supplier, const Decimal& amount,
              bool en_euro) {
  i0rp_tra(s, from, to, supplier, in_books(s, amount, en_euro));
}

// Converts first, so that `i0rc` compares the client's maximum with an amount in the book
// currency.
void i1rc(Session& s, Bucket bucket, std::string_view client, const Decimal& amount, bool en_euro) {
  i0rc(s, bucket, client, in_books(s, amount, en_euro));
}

void d1rc(Session& s, Bucket bucket, std::string_view client, const Decimal& amount, bool en_euro) {
  // The sign changes after the conversion, so the amount is rounded just as when `i1rc` added it.
  i0rc(s, bucket, client, -in_books(s, amount, en_euro));
}

void i1rc_tra(Session& s, Bucket from, Bucket to, std::string_view client, const Decimal& amount,
              bool en_euro) {
  i0rc_tra(s, from, to, client, in_books(s, amount, en_euro));
}

}  // namespace compras
