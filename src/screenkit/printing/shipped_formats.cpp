/*
 * Installs the embedded report formats that are lacking in the formats folder, and lists them in
 * the table of formats. Each format is checked on its own, and a row is added only if its base and
 * number are not listed. The table is read and written again for each row added, so later formats
 * see the earlier ones.
 */
#include "screenkit/printing/shipped_formats.h"

#include <algorithm>

#include "platform/os/atomic_file.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/values/text.h"
#include "screenkit/printing/formats.h"

namespace compras {
namespace {

DbfTable read_form_lin(const Session& s) {
  // With no table yet, an empty one with the four needed columns is the starting point.
  if (const auto file = find_file(format_table(s))) return read_dbf(*file);
  return {{{"formato", ColumnType::text, 10},
           {"numero", ColumnType::whole, 10},
           {"descrip", ColumnType::text, 60},
           {"defecto", ColumnType::logical, 1}}};
}

/// The user's table may have other columns too, and in another order.
void add_row(const Session& s, const ShippedFormat& format) {
  // A format becomes the default only if its base has none yet, which must be asked before the new
  // row is written.
  const std::pair<std::string_view, Value> cells[] = {
      {"formato", std::string(format.base)},
      {"numero", format.numero},
      {"descrip", std::string(trim(lines_of(format.text).front().substr(1)))},
      {"defecto", ft_nfto(s, format.base) == 0},
  };
  DbfTable form_lin = read_form_lin(s);
  Values& row = form_lin.rows.emplace_back(form_lin.columns.size());
  for (const auto& [name, value] : cells) {
    // A column that the user's table lacks is skipped.
    if (const auto position = find_column(form_lin.columns, name)) row[*position] = value;
  }
  write_dbf(format_table(s), form_lin);
}

}  // namespace

void install_formats(const Session& s) {
  // Taken before the loop, because `add_row` creates the table and would change the answer for the
  // formats after the first.
  const bool has_table = find_file(format_table(s)).has_value();
  for (const ShippedFormat& format : shipped_formats()) {
    const std::filesystem::path name = format_file(s, format.base, format.numero);
    const std::filesystem::path file = name.string() + ".txt";
    const bool installed = find_file(file) || find_file(name);
    // With a table present, a format whose file exists is left alone, so a row that the user
    // deleted does not come back.
    if (installed && has_table) continue;
    if (std::ranges::count(formats_of(s, format.base), format.numero, &Format::numero) == 0) {
      add_row(s, format);
    }
    // The file comes after the row: if writing it fails, the next run still finds it lacking and
    // tries again. In the other order, a failed row would be skipped from then on.
    if (!installed) replace_file(file, format.text);
  }
}

}  // namespace compras
