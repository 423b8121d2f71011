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

Line converted(const Session& s, Line line, const Header& header) {
  if (header.divisa.empty()) {
    for (Decimal* amount : {&line.a_pre_s, &line.a_pre, &line.a_tot_l}) {
      *amount = convert(s, *amount, !header.en_euro, header.en_euro);
    }
  }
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
