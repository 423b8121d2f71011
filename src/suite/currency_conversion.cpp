#include "suite/currency_conversion.h"

#include <algorithm>

#include "context/messages.h"
#include "document/document_writer.h"
#include "document/line_amounts.h"
#include "document/stored_document.h"
#include "posting/money.h"
#include "session/user_action.h"

namespace compras {
namespace {

/// The decimals that the price and the total of a line take when they are typed.
constexpr int kTypedDecimals = 4;

Header converted(const Session& s, Header header, bool to_euros) {
  const auto money = [&](Decimal& amount) {
    amount = convert_money(s, amount, !to_euros, to_euros);
  };
  header.en_euro = to_euros;
  std::ranges::for_each(header.gasto, money);
  std::ranges::for_each(header.aranceles, money);
  money(header.arancelt);
  if (header.divisa.empty()) {
    std::ranges::for_each(header.a_rec, money);
  } else {
    header.cambio = convert(s, header.cambio, !to_euros, to_euros)
                        .round(header_table(header.kind).cambio.decimals());
    header.c_aduana = convert(s, header.c_aduana, !to_euros, to_euros);
  }
  return header;
}

/// The line as typing it in the new currency would give it: what was typed, the price or, where
/// the totals are typed, the total, converted and rounded as its field rounds, and the rest worked
/// out from that. A line that follows from neither, as another program may write one, has each of
/// its three amounts converted and rounded so.
void retype(const Session& s, Line& line, const Header& header) {
  const auto typed = [&](const Decimal& amount) {
    return convert(s, amount, !header.en_euro, header.en_euro).round(kTypedDecimals);
  };
  const auto stored = [](const Decimal& amount) { return amount.round(AnyColumn::kOpenDecimals); };
  Line priced = line;
  total_from_price(priced, header.cambio);
  if (stored(priced.a_pre) == line.a_pre && stored(priced.a_tot_l) == line.a_tot_l) {
    line.a_pre_s = typed(line.a_pre_s);
    return total_from_price(line, header.cambio);
  }
  const Decimal unit = stored(ratio_or_zero(line.a_tot_l, line.cantidad));
  if (line.a_pre_s == unit && line.a_pre == unit) {
    line.a_tot_l = typed(line.a_tot_l);
    return price_from_total(line, header.cambio);
  }
  for (Decimal* amount : {&line.a_pre_s, &line.a_pre, &line.a_tot_l}) *amount = typed(*amount);
}

Line converted(const Session& s, Line line, const Header& header) {
  if (header.divisa.empty()) retype(s, line, header);
  apply_rate(line, header.cambio);
  return line;
}

}  // namespace

bool cm_doc(Session& s, const DocumentRules& rules, const DocumentKey& key, bool to_euros) {
  DocumentWriter writer(s, rules);
  const auto prepare = [&] {
    if (key.numero > 0 && !writer.open(key)) return false;
    if (writer.stored()) return rules.ok_borrar(s, *writer.stored());
    f_error(s, "No se puede cambiar la moneda hasta salvar el documento");
    return false;
  };
  const auto write = [&] {
    if (writer.stored()->en_euro == to_euros) return true;
    const Header header = converted(s, *writer.stored(), to_euros);
    if (!fetch_lines(s, header.kind, key) || !writer.salvar(header)) return false;
    for (const Line& line : read_lines(s, header.kind, key)) {
      if (!writer.l_salvar(header, converted(s, line, header))) return false;
    }
    return writer.post();
  };
  return perform(s, {writer.tables(), prepare, write});
}

}  // namespace compras
