#include "suite/document_programs.h"

#include <fmt/core.h>

#include "albpro/lot_window.h"
#include "albpro/note_rules.h"
#include "context/messages.h"
#include "document/document_screen.h"
#include "entradas/invoice_rules.h"
#include "platform/ui/dialogs.h"
#include "schema/payments.h"
#include "suite/currency_conversion.h"
#include "suite/note_invoicing.h"

namespace compras {
namespace {

DocumentKey document_at(const Values& arguments, std::size_t position) {
  return {argument<std::string>(arguments, position), argument<Int>(arguments, position + 1)};
}

/// Takes the series and the number of an invoice.
Values deuda2(Session& s, const Values& arguments) {
  using schema::lindeu2;
  if (!may_enter(s, "DEUDA2")) return {};
  const DocumentKey invoice = document_at(arguments, 0);
  if (!entradas::fetch_debt(s, invoice)) {
    f_error(s, "El servidor SQL no responde");
    return {};
  }
  ui::ListRows rows;
  for (Cursor& due : s.cursor(lindeu2).scan(of_document(s, lindeu2, invoice), lindeu2.by_dias)) {
    rows.push_back({{due[lindeu2.dias], due[lindeu2.descripcio], due[lindeu2.importe],
                     due[lindeu2.pagado_l], due[lindeu2.recibido] == "S"}});
  }
  if (rows.empty()) {
    f_error(s, "La factura no tiene vencimientos");
    return {};
  }
  const Picture amount = "9,999,999,999.99";
  ui::browse(*s.desktop,
             fmt::format("VENCIMIENTOS DE LA FACTURA {}/{}", invoice.serie, invoice.numero),
             {{"Vencimiento", "@DE", 12},
              {"Descripción", Picture::text(30)},
              {"Importe", amount},
              {"Pagado", amount},
              {"Efecto", {}, 7}},
             ui::source_of([&] { return rows; }));
  return {};
}

/// Takes the header table's name, whether euros are wanted, the series and the number. Gives back
/// the converted document's series and number.
Values convert_document(Session& s, const Values& arguments) {
  const bool is_note = argument<std::string>(arguments, 0) == schema::albpro.name();
  const DocumentKey key = document_at(arguments, 2);
  const DocumentRules& rules = is_note ? albpro::note_rules() : entradas::invoice_rules();
  if (!cm_doc(s, rules, key, argument<bool>(arguments, 1))) return {};
  show_findings(s, Wait::for_key);
  return {key.serie, key.numero};
}

/// Takes a supplier's code. It makes invoices, so it goes by the rights of their screen.
Values invoice_notes(Session& s, const Values& arguments) {
  if (may_enter(s, "ENTRADAS")) entalbm(s, argument<std::string>(arguments, 0));
  return {};
}

/// Takes the kind of document, its series, number and line, the article, the quantity and the date.
Values pon_ns(Session& s, const Values& a) {
  const auto text = [&](std::size_t position) { return argument<std::string>(a, position); };
  albpro::pon_lot(s, {{text(0), document_at(a, 1), argument<Int>(a, 3)},
                      {text(4), text(5), text(6)},
                      argument<Decimal>(a, 7),
                      argument<Date>(a, 8)});
  return {};
}

}  // namespace

void add_document_programs(Programs& programs) {
  programs.add({.name = "DEUDA2", .run = deuda2});
  programs.add({.name = "cm_doc", .run = convert_document});
  programs.add({.name = "ENTALBM", .run = invoice_notes});
  programs.add({.name = "PON_NS", .run = pon_ns});
}

}  // namespace compras
