/*
 * Reads a DBF file of invoice lines and groups adjacent rows into invoices. The constructor finds
 * the columns by name, checks their types and moves to the first row, so the reader is always one
 * row ahead: `on_row_` tells whether the current row is still to be taken. `next_invoice` consumes
 * rows until number or party changes. Whatever does not fit is thrown as `FileError` and never
 * trimmed to size, except codes, which are cut to their width.
 */
#include "intake/import_table.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/values/text.h"

namespace compras {
namespace {

constexpr std::size_t kMostLines = 9999;
constexpr Int kHighestNumber = 9'999'999'999;
constexpr int kPartyWidth = 10;
constexpr int kArticleWidth = 16;

// The places in `ImportColumns::all`.
enum : std::size_t {
  // These index both `wanted_` and `positions_`, so their order must be that of `all`.
  kNumFact,
  kParty,
  kCodFPago,
  kFecFact,
  kEuros,
  kCodCteEd,
  kCodArticu,
  kArticulo,
  kTipoIva,
  kPrecio,
  kDiscount,
  kCantidad,
  kAlbaran,
};

std::string_view name_of(ColumnType type) {
  switch (type) {
    case ColumnType::number:
      return "numérica";
    case ColumnType::date:
      return "de fecha";
    case ColumnType::logical:
      return "lógica";
    default:
      return "de texto";
  }
}

/// What tells invoice numbers apart: "0012" is "12", but "A-1" is not "A-2".
std::string_view significant(std::string_view num_fact) {
  const std::string_view text = trim(num_fact);
  if (!all_digits(text)) return text;
  // A number made only of zeros keeps its last one: "000" becomes "0", not an empty text.
  return text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
}

std::string code_of(std::string text, int width) {
  // Cutting and trimming both keep a beginning of the text, so shortening it in place is enough:
  // "AB  " becomes "AB".
  text.resize(trim_right(left(text, width)).size());
  return text;
}

}  // namespace

DbfColumns ImportColumns::all() const {
  using enum ColumnType;
  return {{"num_fact", text, 20},
          {std::string(party), text, kPartyWidth},
          {"cod_f_pago", text, 4},
          {"fec_fact", date},
          {"euros", logical},
          {"cod_cte_ed", text, 40},
          {"cod_articu", text, kArticleWidth},
          {"articulo", text, 40},
          {"tipo_iva", number, 1},
          {"precio", number, 14, 4},
          {std::string(discount), number, 6, 2},
          {"cantidad", number, 12, 3},
          {"albaran", text, 10}};
}

ImportTable::ImportTable(const std::filesystem::path& path, const ImportColumns& columns)
    : file_(path), wanted_(columns.all()) {
  for (const DbfColumn& wanted : wanted_) {
    positions_.push_back(file_.column(wanted.name));
    const ColumnType found = file_.columns()[positions_.back()].type;
    // A memo column serves as text. Widths are not compared here; `number` checks each numeric
    // value instead.
    if ((found == ColumnType::memo ? ColumnType::text : found) != wanted.type) {
      throw FileError(
          path, fmt::format("la columna «{}» debe ser {}", wanted.name, name_of(wanted.type)));
    }
  }
  // An empty file leaves this false, and the first `next_invoice` answers nothing.
  on_row_ = file_.next();
}

template <typename T>
T ImportTable::cell(std::size_t column) const {
  return std::get<T>(file_.value(positions_[column]));
}

std::optional<ImportedInvoice> ImportTable::next_invoice() {
  if (!on_row_) return std::nullopt;
  ImportedInvoice invoice{.num_fact = cell<std::string>(kNumFact),
                          .party = party(),
                          .cod_f_pago = cell<std::string>(kCodFPago),
                          .fec_fact = cell<Date>(kFecFact),
                          .euros = cell<bool>(kEuros),
                          .cod_cte_ed = cell<std::string>(kCodCteEd)};
  // The current row is known to belong to the invoice, since it gave the header, so the test comes
  // after it. Payment, date and the other header cells of later rows are not looked at; only the
  // currency must agree.
  do {
    if (cell<bool>(kEuros) != invoice.euros) {
      refuse_row(fmt::format("la factura «{}» mezcla euros y pesetas", trim(invoice.num_fact)));
    }
    // Tested before adding, so 9999 lines are accepted and one more row of the same invoice is
    // refused.
    if (invoice.lines.size() == kMostLines) {
      refuse_row(fmt::format("la factura «{}» tiene más de {} líneas", trim(invoice.num_fact),
                             kMostLines));
    }
    invoice.lines.push_back(line());
    // `row_continues` reads the row just reached, so it may only be asked when there is one.
    on_row_ = file_.next();
  } while (on_row_ && row_continues(invoice));
  return invoice;
}

std::string ImportTable::party() const { return code_of(cell<std::string>(kParty), kPartyWidth); }

ImportedLine ImportTable::line() const {
  return {.cod_articu = code_of(cell<std::string>(kCodArticu), kArticleWidth),
          .articulo = cell<std::string>(kArticulo),
          .tipo_iva = whole_number(number(kTipoIva), kTipoIva),
          .precio = number(kPrecio),
          .dto = number(kDiscount),
          .cantidad = number(kCantidad),
          .albaran = whole_number(Decimal::leading_number(cell<std::string>(kAlbaran)), kAlbaran)};
}

/// Whatever width the file gives its columns, a number must fit the one that the invoices take.
Decimal ImportTable::number(std::size_t column) const {
  const Decimal value = cell<Decimal>(column);
  const DbfColumn& wanted = wanted_[column];
  if (!wanted.holds(value)) {
    refuse_row(fmt::format("el número de la columna «{}» no cabe en {} posiciones con {} decimales",
                           file_.columns()[positions_[column]].name, wanted.width,
                           wanted.decimals));
  }
  return value;
}

Int ImportTable::whole_number(const Decimal& number, std::size_t column) const {
  // Checked before converting, and on the absolute value so that negatives count too. It matters
  // for delivery notes, which are read from text of whatever width the file has: eleven digits
  // such as 12345678901 are refused.
  if (number.abs() > kHighestNumber) {
    refuse_row(fmt::format("el número de la columna «{}» tiene más de diez cifras",
                           file_.columns()[positions_[column]].name));
  }
  return number.to_int();
}

bool ImportTable::row_continues(const ImportedInvoice& invoice) const {
  // "0012" and "12" continue each other when the party is the same. A number that returns after
  // another invoice's rows starts a new invoice.
  return significant(cell<std::string>(kNumFact)) == significant(invoice.num_fact) &&
         party() == invoice.party;
}

void ImportTable::refuse_row(std::string_view problem) const {
  throw FileError(file_.path(), fmt::format("en la fila {}, {}", file_.row_number(), problem));
}

}  // namespace compras
