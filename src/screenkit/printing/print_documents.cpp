/*
 * Prints supplier invoices and delivery notes through one shared routine, which a small
 * description of the document kind adapts. The lines are fetched in one query, given column types,
 * marked where groups end, and handed to a `ReportData`. The related tables and the routines that
 * a format may call are then registered on it, and these run only when an expression of the format
 * reads them. Printing comes last, after the copies and the format are settled, since both may be
 * asked of the user.
 */
#include "screenkit/printing/print_documents.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "context/programs.h"
#include "platform/ui/desktop.h"
#include "platform/values/picture.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"
#include "posting/money.h"
#include "posting/vat.h"
#include "schema/articles.h"
#include "schema/currencies.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "screenkit/printing/formats.h"
#include "screenkit/printing/report_data.h"
#include "screenkit/printing/typed_rows.h"
#include "session/eje_sql.h"

namespace compras {
namespace {

using schema::albpro;
using schema::entrada;

/// A flag that marks the last line of each run of lines with the same value in a column.
struct GroupEnd {
  std::string flag;
  std::string_view column;
};

/// What tells the printing of invoices from that of delivery notes.
struct PrintedKind {
  const schema::SupplierHeader& header;
  const Table& lines;
  std::string_view title;
  std::string_view base;
  std::string_view alias;
  std::vector<GroupEnd> group_ends;  ///< The outermost first: each also ends those after it.
  // Registers the tables that only this kind's formats read, beyond the header, the article and
  // the header's codes.
  void (*relate_linked_documents)(Session&, ReportData&);
};

void relate_delivery_note(Session& s, ReportData& data) {
  data.relate(albpro.by_numero, [&] {
    const Value own = data.cell("albaran");
    // A line with no delivery note number of its own falls back on the one in the invoice's
    // header.
    return Values{s.empresa_actual, data.cell("serie"),
                  is_empty(own) ? data[entrada.albaran] : as<Int>(own)};
  });
}

void relate_purchase_order(Session& s, ReportData& data) {
  data.relate(schema::compra.by_numero, [&] {
    // The order number is in the delivery note's header, so working out this key may first fetch
    // the header's row.
    return Values{s.empresa_actual, data.cell("serie"), data[albpro.pedido]};
  });
  data.relate(schema::lineacom.by_linea, [&] {
    return Values{s.empresa_actual, data.cell("serie"), data[albpro.pedido],
                  as<Int>(data.cell("lineaped"))};
  });
}

void relate_header_and_article(Session& s, ReportData& data, const schema::SupplierHeader& header) {
  data.relate(header.by_numero, [&] {
    return Values{s.empresa_actual, data.cell("serie"), as<Int>(data.cell("numero"))};
  });
  data.relate(schema::articulo.by_article, [&] {
    return Values{s.empresa_actual, data.cell("raiz"), data.cell("talla"), data.cell("color")};
  });
  // These keys are read from the header's row, not from the line, so the header must be among the
  // relations before any of them is read.
  const auto by_code = [&](const Index& index, const TextColumn& code) {
    data.relate(index, [&] { return Values{s.empresa_actual, data[code]}; });
  };
  by_code(schema::proveedo.by_codigo, header.proveedo);
  by_code(schema::fpago.by_numero, header.pago);
  by_code(schema::divisa.by_codigo, header.divisa);
}

/// An amount written as its currency writes it: rounded to its decimals, grouped in thousands.
std::string amount_text(const Decimal& amount, Int decimals) {
  // Limits the decimals to what a picture can be built for: 2 gives "9,999.99", and 0 or less
  // gives "9,999" with no point.
  const int places = static_cast<int>(std::clamp<Int>(decimals, 0, AnyColumn::kOpenDecimals));
  return Picture("9,999" + (places > 0 ? "." + std::string(places, '9') : ""))
      .format(amount.round(places));
}

void define_document_routines(Session& s, ReportData& data, const schema::SupplierHeader& header) {
  const auto decimals = [&]() -> Int {
    // A document without a currency code is in euros or pesetas, as its header's flag says, and
    // has no currency row to read the decimals from.
    if (data[header.divisa].empty()) return money_decimals(data[header.en_euro]);
    return data[schema::divisa.redondeo];
  };
  // `decimals` is copied into the routines because they run after this function has returned.
  data.define("decimales", [decimals](const Values&) { return decimals(); });
  // With a flag, the amount is in euros or pesetas; without one, in the document's currency.
  data.define("importe", [decimals](const Values& given) {
    const Int places = given.size() > 1 ? money_decimals(argument<bool>(given, 1)) : decimals();
    return amount_text(argument<Decimal>(given, 0), places);
  });
  // The table is read once here and copied into both routines, which outlive this local. The rates
  // are still worked out at each call, from the supplier, date and series of the current document.
  const VatTable vat = read_vat_table(s);
  for (const auto& [name, tax] :
       {std::pair{"porcentaje_iva", &TaxRates::iva}, {"porcentaje_re", &TaxRates::rec}}) {
    data.define(name, [&, vat, percentages = tax](const Values& given) {
      const TaxRates rates = vat.rates({data[schema::proveedo.tipoiva], s.sys_recargo},
                                       data[header.fecha], data[header.serie]);
      const Int bracket = argument<Int>(given, 0);
      // Brackets count from 1 and the array from 0: bracket 3 reads position 2. Anything outside 2
      // to 4 is taken as the first bracket.
      return (rates.*percentages)[bracket >= 2 && bracket <= 4 ? bracket - 1 : 0];
    });
  }
}

void mark_group_ends(DbfTable& lines, const std::vector<GroupEnd>& group_ends) {
  // The flag columns go at the end, in the same order in which the loop below appends their values
  // to each row.
  for (const GroupEnd& end : group_ends) lines.columns.push_back({end.flag, ColumnType::logical});
  for (auto line = lines.rows.begin(); line != lines.rows.end(); ++line) {
    // The last line ends every group. Starting from true also keeps the comparison below from
    // reading a line past the end.
    bool ends = line + 1 == lines.rows.end();
    for (const GroupEnd& end : group_ends) {
      // Once an outer group ends, `ends` stays true for the inner ones. With numero 5, albaran 10,
      // raiz A followed by 5, 11, A, the flags are false, true, true: the article ends too,
      // although its value is the same.
      ends = ends || lines.cell(line[0], end.column) != lines.cell(line[1], end.column);
      line->emplace_back(ends);
    }
  }
}

void print_documents(Session& s, const PrintedKind& kind, std::string_view serie, Int first,
                     Int last, const PrintChoices& choices) {
  // Set up before the first message, so that the status line is cleared on every way out,
  // including the early returns.
  const ScopeGuard clear_status([&] { s.desktop->set_status(""); });
  s.desktop->set_status("Imprimiendo... Buscando lineas");
  // The order matters beyond the printout: group ends are found by comparing neighbouring lines.
  // The table's name comes from the schema, and the values go as parameters.
  const sql::Result found =
      eje_sql(s,
              fmt::format("SELECT * FROM {} WHERE empresa = ? AND serie = ? AND "
                          "numero BETWEEN ? AND ? ORDER BY serie, numero, linea",
                          kind.lines.name()),
              {s.empresa_actual, std::string(trim_right(serie)), first, last});
  // A failed query and an empty one get different messages. Both come before any question, so the
  // user is not asked about copies of nothing.
  if (!found) return f_error(s, kNothingPrinted);
  if (found.rows.empty()) return f_error(s, "NO HAY NINGUN REGISTRO QUE LISTAR");

  s.desktop->set_status("ESPERE UN MOMENTO. Imprimiendo...");
  DbfTable lines = typed_rows(found, {&kind.lines});
  // The flags must be added before the lines are moved into `data`, which works out its column
  // positions on construction.
  mark_group_ends(lines, kind.group_ends);
  ReportData data(s, kind.alias, std::move(lines), DisplayCurrency::own);
  relate_header_and_article(s, data, kind.header);
  kind.relate_linked_documents(s, data);
  define_document_routines(s, data, kind.header);

  const bool ask_copies = !choices.copies || *choices.copies < 0;
  // A given 0 is raised to 1. When the user is asked, 1 is the number first shown.
  Int num_copias = ask_copies ? 1 : std::max<Int>(*choices.copies, 1);
  if (ask_copies) num_cop(s, num_copias);
  const auto dialog = choices.no_dialogs ? reports::PrinterDialog::none
                      : num_copias == 1  ? reports::PrinterDialog::print
                                         : reports::PrinterDialog::setup;
  // Numbers 10 to 12 of series A give "Factura A 10 a 12"; a single document leaves out the second
  // number.
  const std::string title = fmt::format("{} {} {}{}", kind.title, serie, first,
                                        last != first ? fmt::format(" a {}", last) : "");
  try {
    // The chooser starts at the default format of this base, or at the lowest number when there is
    // none.
    const Int format = choices.format && *choices.format >= 0
                           ? *choices.format
                           : sel_lis(s, kind.base, ft_nfto(s, kind.base));
    data.print(title, format_file(s, kind.base, format), dialog, static_cast<int>(num_copias));
  } catch (const FileError& error) {
    f_error(s, error.what());
  }
}

}  // namespace

void imp_ent(Session& s, std::string_view serie, Int first, std::optional<Int> last) {
  const PrintedKind invoices{
      .header = entrada,
      .lines = schema::lineaent,
      .title = "Factura",
      .base = "impent",
      .alias = "curifac",
      .group_ends = {{"camb_ent", "numero"}, {"camb_albp", "albaran"}, {"camb_art", "raiz"}},
      .relate_linked_documents = relate_delivery_note,
  };
  // The empty choices mean that copies and format are both asked for.
  print_documents(s, invoices, serie, first, last.value_or(first), {});
}

void imp_albp(Session& s, std::string_view serie, Int numero, const PrintChoices& choices) {
  const PrintedKind notes{
      .header = albpro,
      .lines = schema::linalbp,
      .title = "Albarán",
      .base = "impalbp",
      .alias = "curialbp",
      .group_ends = {{"camb_albp", "numero"}},
      .relate_linked_documents = relate_purchase_order,
  };
  print_documents(s, notes, serie, numero, numero, choices);
}

}  // namespace compras
