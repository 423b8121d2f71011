/*
 * Places the session's cursor for a table on the row that a key names, asking the server through
 * the table's mirror or searching the local tables, and tells the user when that fails. The
 * lookups by name only put a key in order and hand it to `find_row`, which adds the company, tries
 * the rows already seen, then asks. `fetch_together` fills that same list of seen rows beforehand,
 * so that the lookups after it need no round trip. `in_use` and `erase_details` follow the
 * references that other tables declare, the first to judge a deletion and the second to carry it
 * to the details.
 */
#include "session/lookups.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "mirror/mirrors.h"
#include "platform/ui/desktop.h"
#include "platform/values/text.h"
#include "schema/all_tables.h"
#include "schema/company.h"
#include "session/eje_sql.h"
#include "session/user_action.h"

namespace compras {
namespace {

// The mirror is held as a function, so that the table of rules can be a compile-time constant and
// a mirror is reached only when a rule is sought. `when_missing` governs the message about a
// missing row; `server_failure` is shown without it.
struct LookupRule {
  const Mirror& (*mirror)();
  std::string_view server_failure;
  Wait when_missing = Wait::for_key;
};

// Only the supplier's rule departs from waiting for a key when the row is missing. A mirror that
// is not listed here still works, with the general text of `rule_of`.
constexpr LookupRule kRules[] = {
    {sq_emp, "Imposible encontrar la empresa. Error del servidor SQL"},
    {sq_sis, "Imposible encontrar los tipos de IVA. Error del servidor SQL"},
    {sq_usu, "Imposible encontrar el usuario. Error del servidor SQL"},
    {sq_der, "Imposible encontrar la derechos. Error del servidor SQL"},
    {sq_con, "Imposible encontrar la consulta. Error del servidor SQL"},
    {sq_cli, "Imposible encontrar el cliente. Error del servidor SQL"},
    {sq_pro, "Imposible encontrar el proveedor. Error del servidor SQL", Wait::no},
    {sq_art, "Error trayendo datos desde el servidor"},
    {sq_fp, "Imposible encontrar la f.pago. ERROR del servidor SQL"},
    {sq_alm, "Imposible encontrar el almacen. Error del servidor SQL"},
    {sq_div, "Imposible encontrar la divisa. Error del servidor SQL"},
    {sq_adu, "Imposible encontrar el agente de aduanas. Error del servidor SQL"},
    {sq_fam, "Imposible encontrar la familia. Error del servidor SQL"},
    {sq_fab, "Imposible encontrar la fabrica. Error del servidor SQL"},
    {sq_di, "Imposible encontrar la division. Error del servidor SQL"},
    {sq_l, "Imposible encontrar la linea. Error del servidor SQL"},
    {sq_lot, "Imposible encontrar el lote. Error del servidor SQL"},
    {sq_ent, "Imposible encontrar la linea de pedido. Error del servidor SQL"},
    {sq_albp, "Imposible encontrar el albaran. Error del servidor SQL"},
    {sq_comp, "Imposible encontrar el pedido. Error del servidor SQL"},
    {sq_ofe, "Imposible encontrar el ofertas. Error del servidor SQL"},
    {sq_ped, "Imposible encontrar el pedido. Error del servidor SQL"},
    {sq_alb, "Imposible encontrar el albaran. Error del servidor SQL"},
    {sq_fac, "Imposible entrar la factura. Error del servidor SQL"},
    {sq_pla, "Imposible entrar la plantilla. Error del servidor SQL"},
    {sq_sal, "Imposible encontrar el movimiento. Error del servidor SQL"},
    {sq_lent, "Imposible encontrar la linea de factura. Error del servidor SQL"},
    {sq_lalbp, "Imposible encontrar la linea de albaran. Error del servidor SQL"},
    {sq_lcom, "Imposible encontrar la linea de pedido. Error del servidor SQL"},
    {sq_lped, "Imposible encontrar la linea de pedido. Error del servidor SQL"},
};

/// Gives a company that predates the euro, or was stored without them, its currency letters.
void complete_currency_letters(Session& s, Cursor& company) {
  using schema::empresa;
  // From 2002 on an empty `defecto` becomes "E", and before that "P". `obliga` is filled only in
  // the euro era and only together with an empty `defecto`: a company that has "P" in `defecto`
  // and nothing in `obliga` keeps both as they are.
  const bool euro_era = Date::today() >= Date(2002, 1, 1);
  const std::string_view letter = euro_era ? "E" : "P";
  Assignments letters;
  if (company[empresa.defecto].empty()) {
    letters.push_back(empresa.defecto = letter);
    if (euro_era && company[empresa.obliga].empty()) letters.push_back(empresa.obliga = letter);
  }
  // These are judged one by one, whatever `defecto` holds, so a single empty one is filled and its
  // neighbours stay.
  for (const TextColumn& venta : empresa.venta) {
    if (company[venta].empty()) letters.push_back(venta = letter);
  }
  // This runs at each successful lookup of a company, so leaving here when nothing is missing
  // spares a write and a commit each time.
  if (letters.empty()) return;
  // The local row changes first, because the mirror's update is given the cursor and not the list
  // of letters.
  company.update(letters);
  if (!s.server_mode()) return;
  // Should the server refuse them, the next lookup fills them again.
  static_cast<void>(sq_emp().update(s, company));
  static_cast<void>(s.sys_conexion->commit());
}

// Mirrors are told apart by address, so each function in `kRules` must return the same object at
// every call. The fallback stands outside the array because its null function must not be called
// by the search.
const LookupRule& rule_of(const Mirror& mirror) {
  static constexpr LookupRule kAnyOther{nullptr, "Error trayendo datos desde el servidor"};
  const auto* rule =
      std::ranges::find(kRules, &mirror, [](const LookupRule& r) { return &r.mirror(); });
  return rule == std::end(kRules) ? kAnyOther : *rule;
}

// A keystroke's rules look the same row up several times (an article's field, its price, its
// units): across a link each would be a round trip, and between two keys nothing that the user
// sees has changed. A document screen keeps them longer (`SeenRowsKept`). Within a transaction the
// server is always asked.
bool seen_since_last_input(Session& s, Cursor& row, const Values& key) {
  if (s.desktop == nullptr || s.db.in_transaction()) return false;
  const Table& table = row.table();
  const std::uint64_t input = s.desktop->inputs();
  // Without `seen_rows_since` only rows noted at the present input count. With the input at 12 and
  // `seen_rows_since` at 9, those noted from 9 to 12 do. The minimum keeps the bound from passing
  // the present input, which would discard even the rows just noted.
  const std::uint64_t since = std::min(s.seen_rows_since.value_or(input), input);
  // An entry also goes when its table's version is no longer the one noted with it, since its
  // record number was taken under that version.
  std::erase_if(s.seen_rows, [&](const Session::SeenRow& seen) {
    return seen.input < since || seen.version != s.db.version(*seen.table);
  });
  const auto seen = std::ranges::find_if(s.seen_rows, [&](const Session::SeenRow& seen) {
    return seen.table == &table && seen.key == key;
  });
  // A hit must also move the cursor, as callers read the row through it. If the record cannot be
  // reached, the answer is false and the server is asked.
  return seen != s.seen_rows.end() && row.go_to(seen->record);
}

// A key's rules use a handful of rows; a run over many, such as an intake's, keeps the last few.
constexpr std::size_t kMostSeenRows = 16;

// Call this after the mirror has dealt with the row, as both callers do: the record and the
// table's version are read here, and an entry with an older version would be dropped at the next
// look.
void remember_seen(Session& s, const Cursor& row, Values key) {
  if (s.desktop == nullptr || s.db.in_transaction()) return;
  const Table& table = row.table();
  // A key has one entry at most; noting it again moves it to the end with the present input.
  std::erase_if(s.seen_rows, [&](const Session::SeenRow& seen) {
    return seen.table == &table && seen.key == key;
  });
  // Entries are appended, so the first is the one noted longest ago. With sixteen held, the
  // seventeenth pushes it out.
  if (s.seen_rows.size() >= kMostSeenRows) s.seen_rows.erase(s.seen_rows.begin());
  s.seen_rows.push_back(
      {&table, std::move(key), row.record(), s.desktop->inputs(), s.db.version(table)});
}

// The company goes in front, so {"A", 7} in company "01" becomes {"01", "A", 7}. Seen rows are
// kept under this full key, and so a change of company cannot match a row of the former one.
Values full_key(const Session& s, const Mirror& mirror, Values key) {
  if (mirror.is_per_company()) key.insert(key.begin(), s.empresa_actual);
  return key;
}

// A table without a mirror is a mistake in the program and not a missing row, hence the exception
// instead of a `Lookup`.
const Mirror& mirror_for(const Table& table) {
  const Mirror* mirror = mirror_of(table);
  if (mirror == nullptr) throw std::logic_error(table.name() + " has no key to look up");
  return *mirror;
}

// A blank message makes a missing row silent, for callers that only want to know. A failure of the
// server is reported regardless, and can arise only in server mode, since the local search ends in
// found or missing.
Lookup find_row(Session& s, const Mirror& mirror, Values key, std::string_view message) {
  key = full_key(s, mirror, std::move(key));
  Cursor& row = s.cursor(mirror.table);
  Lookup result = Lookup::missing;
  if (s.server_mode() && seen_since_last_input(s, row, key)) {
    // The entry is not noted again, so it ages from the input at which it was fetched and not from
    // its last use.
    result = Lookup::found;
  } else if (s.server_mode()) {
    result = mirror.refresh(s, row, key);
    // Only rows that were found are remembered; a missing one is asked for again at each lookup.
    if (result == Lookup::found) remember_seen(s, row, key);
  } else if (row.find(mirror.of_key_filled_or_not(key))) {
    result = Lookup::found;
  }

  if (result == Lookup::failed) f_error(s, rule_of(mirror).server_failure);
  if (result == Lookup::missing && !is_blank(message)) {
    f_error(s, message, rule_of(mirror).when_missing);
  }
  // This follows every way of finding the company, so callers in either mode read a row whose
  // letters have been completed.
  if (result == Lookup::found && &mirror == &sq_emp()) complete_currency_letters(s, row);
  return result;
}

}  // namespace

void SeenRowsKept::from_now() {
  // Rows noted before this input are dropped at the next lookup, and later ones outlast the keys
  // that follow. Without a desktop the value has no effect, because seen rows are not used then.
  s_.seen_rows_since = s_.desktop != nullptr ? s_.desktop->inputs() : 0;
}

// The rows are useful later only through the list of seen rows, so this does nothing in the cases
// where `remember_seen` would keep none. More than `kMostSeenRows` different rows in one call push
// out the first of them.
void fetch_together(Session& s, const std::vector<RowKey>& rows) {
  if (!s.server_mode() || s.desktop == nullptr || s.db.in_transaction()) return;
  std::vector<sql::Connection::Query> queries;
  std::vector<Values> keys;
  for (const RowKey& row : rows) {
    // A table without a mirror throws here, before anything has been sent.
    keys.push_back(full_key(s, mirror_for(*row.table), row.key));
    queries.push_back(mirror_for(*row.table).query_of(keys.back()));
  }
  const std::vector<sql::Result> fetched = s.sys_conexion->run_together(queries);
  // Results are matched to rows by position, so a different count makes them unusable. Nothing is
  // reported: the lookups that follow ask one by one.
  if (fetched.size() != rows.size()) return;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    Cursor& cursor = s.cursor(*rows[k].table);
    // A failed query or a missing row is passed over in silence, since its own lookup will ask
    // again and give the proper message.
    if (fetched[k] &&
        mirror_for(*rows[k].table).take(s, cursor, keys[k], fetched[k]) == Lookup::found) {
      remember_seen(s, cursor, keys[k]);
    }
  }
}

// The key comes without the company, which `find_row` adds where the mirror needs it. A table that
// has no mirror throws `std::logic_error`.
Lookup look_up(Session& s, const Table& table, const Values& key, std::string_view message) {
  return find_row(s, mirror_for(table), key, message);
}

// There is no key to give beyond the company that `find_row` may add, and a missing row brings no
// message.
Lookup ok_sis(Session& s) { return find_row(s, sq_sis(), {}, {}); }

Lookup ok_emp(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_emp(), {std::string(codigo)}, message);
}

Lookup ok_usu(Session& s, std::string_view usuario, std::string_view message) {
  return find_row(s, sq_usu(), {std::string(usuario)}, message);
}

Lookup ok_der(Session& s, std::string_view usuario, std::string_view programa,
              std::string_view message) {
  return find_row(s, sq_der(), {std::string(usuario), std::string(programa)}, message);
}

Lookup ok_con(Session& s, Int numero, std::string_view message) {
  return find_row(s, sq_con(), {numero}, message);
}

Lookup ok_cli(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_cli(), {std::string(codigo)}, message);
}

Lookup ok_pro(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_pro(), {std::string(codigo)}, message);
}

Lookup ok_art(Session& s, const ArticleKey& article, std::string_view message) {
  return find_row(s, sq_art(), {article.raiz, article.talla, article.color}, message);
}

Lookup ok_fpago(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_fp(), {std::string(codigo)}, message);
}

Lookup ok_alm(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_alm(), {std::string(codigo)}, message);
}

Lookup ok_div(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_div(), {std::string(codigo)}, message);
}

Lookup ok_adu(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_adu(), {std::string(codigo)}, message);
}

Lookup ok_fam(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_fam(), {std::string(codigo)}, message);
}

Lookup ok_fab(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_fab(), {std::string(codigo)}, message);
}

Lookup ok_l(Session& s, std::string_view codigo, std::string_view message) {
  return find_row(s, sq_l(), {std::string(codigo)}, message);
}

Lookup ok_lot(Session& s, std::string_view serie, Int numero, const ArticleKey& article,
              std::string_view message) {
  return find_row(s, sq_lot(),
                  {std::string(serie), numero, article.raiz, article.talla, article.color},
                  message);
}

Lookup ok_ent(Session& s, const DocumentKey& document, std::string_view message) {
  return find_row(s, sq_ent(), {document.serie, document.numero}, message);
}

Lookup ok_albp(Session& s, const DocumentKey& document, std::string_view message) {
  return find_row(s, sq_albp(), {document.serie, document.numero}, message);
}

Lookup ok_com(Session& s, const DocumentKey& document, std::string_view message) {
  return find_row(s, sq_comp(), {document.serie, document.numero}, message);
}

Lookup ok_ofe(Session& s, const DocumentKey& document, std::string_view message) {
  return find_row(s, sq_ofe(), {document.serie, document.numero}, message);
}

Lookup ok_ped(Session& s, const DocumentKey& document, std::string_view message) {
  return find_row(s, sq_ped(), {document.serie, document.numero}, message);
}

Lookup ok_alb(Session& s, const DocumentKey& document, std::string_view message) {
  return find_row(s, sq_alb(), {document.serie, document.numero}, message);
}

Lookup ok_fac(Session& s, const DocumentKey& document, std::string_view message) {
  return find_row(s, sq_fac(), {document.serie, document.numero}, message);
}

Lookup ok_pla(Session& s, const DocumentKey& document, std::string_view message) {
  return find_row(s, sq_pla(), {document.serie, document.numero}, message);
}

Lookup ok_sal(Session& s, Int numero, std::string_view message) {
  return find_row(s, sq_sal(), {numero}, message);
}

Lookup ok_lent(Session& s, const DocumentKey& document, Int linea, std::string_view message) {
  return find_row(s, sq_lent(), {document.serie, document.numero, linea}, message);
}

Lookup ok_lalbp(Session& s, const DocumentKey& document, Int linea, std::string_view message) {
  return find_row(s, sq_lalbp(), {document.serie, document.numero, linea}, message);
}

Lookup ok_lcom(Session& s, const DocumentKey& document, Int linea, std::string_view message) {
  return find_row(s, sq_lcom(), {document.serie, document.numero, linea}, message);
}

Lookup ok_lped(Session& s, const DocumentKey& document, Int linea, std::string_view message) {
  return find_row(s, sq_lped(), {document.serie, document.numero, linea}, message);
}

namespace {

/// Each reference of the books to the rows of that table, with the table that declares it.
std::vector<std::pair<const Table*, const Reference*>> references_to(const Table& table,
                                                                     std::size_t key_size) {
  // A reference counts only if it has as many columns as the key has values. Both callers pair the
  // two by position and rely on this.
  std::vector<std::pair<const Table*, const Reference*>> found;
  for (const Table* other : schema::all_tables()) {
    for (const Reference* reference : other->references()) {
      if (reference->referred() == table.name() && reference->columns().size() == key_size) {
        found.emplace_back(other, reference);
      }
    }
  }
  return found;
}

/// Those of them that have an amount other than zero; nothing when the table has no amounts.
std::string not_empty(const Table& table, Values& bound) {
  std::vector<std::string> parts;
  for (const AnyColumn& column : table.columns()) {
    if (column.type() != ColumnType::number) continue;
    // For two number columns a and b this ends as " AND (a<>?cero OR b<>?cero)", with two zeros
    // bound. The parentheses keep the OR from escaping the key condition, and the zeros follow the
    // key's values because this text follows that condition.
    parts.push_back(fmt::format("{}<>?cero", column.quoted_name()));
    bound.emplace_back(Decimal(0));
  }
  return parts.empty() ? std::string() : " AND (" + join(parts, " OR ") + ')';
}

}  // namespace

// An empty answer means that nothing found here prevents the deletion; otherwise it is the text
// for the user, from the first reference that does. The key is bound as given, without `full_key`,
// so it must already hold the company where the referring columns include it.
std::string in_use(Session& s, const Table& table, const Values& key) {
  for (const auto& [other, reference] : references_to(table, key.size())) {
    if (reference->tie() == Tie::belongs) continue;
    // Each reference starts from a fresh copy, as `not_empty` appends its zeros to it.
    Values bound = key;
    std::string where = equal_to_bound(reference->columns());
    const bool detail = reference->tie() == Tie::belongs_empty;
    if (detail) {
      const std::string amounts = not_empty(*other, bound);
      // Details without amounts have nothing that could differ from zero, so they never prevent
      // the deletion.
      if (amounts.empty()) continue;
      where += amounts;
    }
    const sql::Result counted =
        eje_sql(s, fmt::format("SELECT COUNT(*) FROM {} WHERE {}", other->name(), where), bound);
    // A count that failed must not pass for zero, so it also prevents the deletion.
    if (!counted) return "El servidor SQL no responde";
    if (as<Int>(counted.scalar()) > 0) {
      return fmt::format("No se puede borrar: hay {} {}", other->described(),
                         detail ? "que no están a cero" : "que lo usan");
    }
  }
  return {};
}

// Amounts are not looked at here: details that must be at zero go as well, so `in_use` has to be
// asked first. Nothing is committed here either.
bool erase_details(Session& s, const Table& table, const Values& key, std::string_view failure) {
  for (const auto& [other, reference] : references_to(table, key.size())) {
    if (reference->tie() == Tie::uses) continue;
    if (s.server_mode()) {
      const std::string statement = fmt::format("DELETE FROM {} WHERE {}", other->name(),
                                                equal_to_bound(reference->columns()));
      // The server goes first, so a refusal leaves the local rows of this table in place.
      // References earlier in the list have been dealt with on both sides by then.
      if (!sent(s, eje_sql(s, statement, key), failure)) return false;
    }
    // The local rows are erased in both modes, with the referring columns paired to the key by
    // position.
    Assignments of_row;
    for (std::size_t k = 0; k < key.size(); ++k) {
      of_row.push_back({&reference->columns()[k].get(), key[k]});
    }
    s.db.erase(*other, matching(of_row));
  }
  return true;
}

}  // namespace compras
