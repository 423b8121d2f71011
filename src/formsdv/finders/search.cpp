/*
 * Finds a search by name in the searches file and resolves its table, index and column names into
 * pointers. A name that does not resolve throws a FileError, which find_search catches, so callers
 * get either a complete Search or nothing. The file is read again on each call.
 */
#include "formsdv/finders/search.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "platform/values/text.h"
#include "schema/all_tables.h"

namespace compras::forms {
namespace {

constexpr int kWidestColumn = 40;

template <typename T>
const T& real(const T* found, std::string_view name) {
  if (found) return *found;
  throw FileError(kSearchesFile, fmt::format("«{}» no es una tabla, campo o índice", name));
}

// Turns "descripcio,Descripción;" into a column, its title and a width. Line breaks are dropped
// first, so the list may be spread over several lines.
std::vector<Search::Shown> shown_columns(const Table& table, std::string list) {
  std::erase_if(list, [](char c) { return c == '\r' || c == '\n'; });
  std::vector<Search::Shown> shown;
  for (const std::string_view entry : split(list, ';')) {
    if (is_blank(entry)) continue;
    std::vector<std::string_view> parts = split(entry, ',');
    // Parts left out become empty views, which the defaults below then fill in.
    parts.resize(3);
    const AnyColumn& column = real(table.find_column(trim(parts[0])), parts[0]);
    const std::string title = is_blank(parts[1]) ? column.name() : std::string(trim(parts[1]));
    const Decimal stated = Decimal::leading_number(parts[2]);
    // Without a stated width the column gets its picture's width, or the title's plus one if that
    // is larger: "Descripción" asks for at least 12. Either way it stops at kWidestColumn.
    const Decimal characters =
        stated > 0 ? stated : std::max(column.picture().width(), text_width(title) + 1);
    shown.push_back(
        {&column, title, static_cast<int>(std::min<Decimal>(characters, kWidestColumn).to_int())});
  }
  return shown;
}

Search search_of(const DbfTable& file, const Values& row) {
  const auto text = [&](std::string_view column) {
    return std::string(trim(as<std::string>(file.cell(row, column))));
  };
  const Table& table = real(schema::find_table(text("fich_ida")), text("fich_ida"));
  Search search{.fich_ida = &table,
                .tagida = &real(table.find_index(text("tagida")), text("tagida")),
                .fempresa = text("fempresa"),
                .exp_ida = text("exp_ida"),
                .exp_vuelta = text("exp_vuelta"),
                .setkey = text("setkey"),
                .tagvuelta = text("tagvuelta"),
                .camposgrid = shown_columns(table, text("camposgrid"))};
  for (std::size_t k = 0; k < Search::kMostKeys; ++k) {
    search.titulo[k] = text(fmt::format("titulo{}", k + 1));
    const std::string campo = text(fmt::format("campo{}", k + 1));
    // Key columns count only up to the first blank one: with campo2 blank, campo3 is skipped
    // because campo holds 1 entry and k is 2. This keeps campo[k] in step with key box k.
    if (campo.empty() || search.campo.size() < k) continue;
    search.campo.push_back(real(table.find_column(campo), campo));
  }
  for (const AnyColumn& column : table.columns()) {
    const bool shown = std::ranges::count(search.camposgrid, &column, &Search::Shown::column) > 0;
    // A blob is left out even when the grid lists it; a memo is fetched only when the grid lists
    // it.
    if (column.type() == ColumnType::blob || (column.type() == ColumnType::memo && !shown))
      continue;
    search.fetched.push_back(column);
  }
  return search;
}

DbfTable read_searches(const App& app) {
  const std::filesystem::path standard = app.cSys_DirComun / kSearchesFile;
  if (const auto file = find_file(standard)) return read_dbf(*file);
  // The file is also written, so that later calls find it there and read it.
  write_dbf(standard, standard_searches());
  return standard_searches();
}

}  // namespace

std::optional<Search> find_search(App& app, std::string_view name) {
  try {
    const DbfTable file = read_searches(app);
    for (const Values& row : file.rows) {
      const auto fichero = as<std::string>(file.cell(row, "fichero"));
      // Only the asked name is put in capitals, so the file must hold its names in capitals. The
      // first match wins, which makes the order of the rows matter when one name begins another.
      if (fichero.starts_with(upper(name))) return search_of(file, row);
    }
    f_error(app.s, "No se ha encontrado la configuración en BUSC.CFF");
  } catch (const FileError& error) {
    f_error(app.s, error.what());
  }
  return std::nullopt;
}

}  // namespace compras::forms
