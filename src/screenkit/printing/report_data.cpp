/*
 * Gives a report's expressions their data: the rows to print, related rows fetched on demand, and
 * the currency routines. The writer moves `row_` through a callback, and every lookup follows it,
 * so keys and conversions always concern the current row. Each relation remembers the last key it
 * fetched, and goes to the server only when that key changes. Relations and routines must be
 * registered before printing or previewing, which both go through `send`, where failures become
 * messages.
 */
#include "screenkit/printing/report_data.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "context/programs.h"
#include "platform/values/text.h"
#include "schema/company.h"
#include "session/eje_sql.h"

namespace compras {
namespace {

/// In the data folder: where reports go when there is no printer.
constexpr std::string_view kPdfFolder = "listados";

// Thrown from inside an expression's lookup to abandon the whole report; `send` catches it.
struct ServerRefusal {};

// A missing argument is told apart from a false one: it gives no value, and the choice is left to
// the display routine.
CurrencyDisplay::InEuros flag_at(const Values& arguments, std::size_t position) {
  if (position >= arguments.size()) return std::nullopt;
  return as<bool>(arguments[position]);
}

std::string select_by(const Table& table, const ColumnList& key) {
  std::vector<std::string> tests;
  for (const AnyColumn& column : key) tests.push_back(column.name() + " = ?");
  // An empty key selects the whole table. With columns empresa and codigo the text ends in " WHERE
  // empresa = ? AND codigo = ?".
  return fmt::format("SELECT * FROM {}{}{}", table.name(), key.empty() ? "" : " WHERE ",
                     join(tests, " AND "));
}

}  // namespace

// The lookups registered here capture `this`, so the object must stay where it was built for as
// long as the evaluator is used.
ReportData::ReportData(Session& s, std::string_view alias, DbfTable rows, DisplayCurrency sy_m_act)
    : s_(s), rows_(std::move(rows)), sy_m_act_(sy_m_act) {
  // Positions are worked out once and copied into the lookup. If two columns share a name, the
  // first is the one found.
  std::map<std::string, std::size_t, std::less<>> positions;
  for (std::size_t k = 0; const DbfColumn& column : rows_.columns) {
    positions.emplace(column.name, k++);
  }
  const reports::Object row{[this, positions](std::string_view name) -> reports::Member {
    const auto found = positions.find(name);
    // An unknown name gives an empty member instead of throwing.
    return found != positions.end() ? rows_.rows[row_][found->second] : reports::Member();
  }};
  evaluator_.set_default_object(row);
  evaluator_.define(alias, row);
  relate(schema::empresa.by_empresa, [&s] { return Values{s.empresa_actual}; });
  // This table has no key columns, so its key is always empty and it is fetched at most once after
  // a successful read.
  add_relation({schema::sistemad, {}, [] { return Values{}; }});
  define_currency_routines();
}

void ReportData::relate(const Index& index, std::function<Values()> key) {
  add_relation({index.columns().front().get().table(), index.columns(), std::move(key)});
}

void ReportData::add_relation(Relation relation) {
  const Table& table = relations_.emplace_back(std::move(relation)).table;
  evaluator_.define(table.name(), reports::Object{[this, &table](std::string_view name) {
                      const AnyColumn* column = table.find_column(name);
                      return column != nullptr ? related(*column) : reports::Member();
                    }});
}

Value ReportData::related(const AnyColumn& column) {
  // Tables are matched by address, so a column must come from the same schema object that was
  // given to `relate`.
  const auto relation = std::ranges::find_if(
      relations_, [&](const Relation& one) { return &one.table == &column.table(); });
  if (relation == relations_.end()) throw std::logic_error("unrelated " + column.table().name());
  // Working out the key may itself call `related` for another table, so relations must not depend
  // on each other in a circle. `fetched_key` starts with no value, which differs even from an
  // empty key and forces the first fetch. Three lines in a row with the same article cost one
  // query.
  if (Values key = relation->key(); key != relation->fetched_key) {
    relation->row = eje_sql(s_, select_by(relation->table, relation->columns), key);
    if (!relation->row) throw ServerRefusal{};
    // Recorded only after a successful read, so that a refused one is not taken for a fetched row.
    relation->fetched_key = std::move(key);
  }
  return column.stored(relation->row.at(0, column.name()));
}

void ReportData::define(std::string_view name, reports::Member member) {
  evaluator_.define(name, std::move(member));
}

CurrencyDisplay ReportData::display() const {
  const Value en_euro = cell("en_euro");
  // A row whose flag is null follows the currency of the company's books.
  return {s_, sy_m_act_, is_null(en_euro) ? s_.books_in_euros() : as<bool>(en_euro)};
}

void ReportData::define_currency_routines() {
  using D = CurrencyDisplay;
  for (const auto& [name, routine] :
       {std::pair{"v_e", &D::v_e}, {"v_p", &D::v_p}, {"v_s", &D::v_s}, {"v_c", &D::v_c}}) {
    define(name, [this, convert = routine](const Values& given) {
      // The display is built anew at each call because the flag may differ from row to row.
      return (display().*convert)(argument<Decimal>(given, 0), flag_at(given, 1));
    });
  }
  for (const auto& [name, routine] : {std::pair{"va", &D::va}, {"vp", &D::vp}, {"ve", &D::ve}}) {
    define(name, [this, convert = routine](const Values& given) {
      // Here the flag is a required argument, unlike in the group above, where it may be left out.
      return (display().*convert)(argument<Decimal>(given, 0), argument<bool>(given, 1));
    });
  }
  for (const auto& [name, routine] : {std::pair{"moneda_s", &D::moneda_s},
                                      {"abrev_s", &D::abrev_s},
                                      {"abrev_c", &D::abrev_c},
                                      {"abrev", &D::abrev}}) {
    define(name, [this, tell = routine](const Values& given) {
      return std::string((display().*tell)(flag_at(given, 0)));
    });
  }
}

void ReportData::print(std::string title, const std::filesystem::path& format,
                       reports::PrinterDialog dialog, int copies) {
  send(std::move(title), format, [&](const reports::Report& report) {
    reports::print(*s_.desktop, report, {s_.data_folder / kPdfFolder, dialog, copies});
  });
}

void ReportData::preview(std::string title, const std::filesystem::path& format) {
  send(std::move(title), format, [&](const reports::Report& report) {
    reports::preview(*s_.desktop, report, s_.data_folder / kPdfFolder);
  });
}

void ReportData::send(std::string title, const std::filesystem::path& format,
                      const std::function<void(const reports::Report&)>& destination) {
  // The row chosen here is what `cell`, the keys and the routines read from then on.
  const reports::Rows rows{rows_.rows.size(), [this](std::size_t row) { row_ = row; }};
  try {
    // The report is written in full before the destination receives it, so a server failure while
    // reading sends nothing to the printer or the preview.
    destination(write_report(std::move(title), reports::read_layout(format), rows, evaluator_));
  } catch (const FileError& error) {
    f_error(s_, error.what());
  } catch (const ServerRefusal&) {
    f_error(s_, kNothingPrinted);
  }
}

}  // namespace compras
