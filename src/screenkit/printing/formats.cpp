/*
 * Reads the report formats from a DBF table, keeps those of one base name, and turns a format
 * number into the path of its report file. The chooser works on that filtered list, and the number
 * it returns is meant for the path function with the same base. Nothing is cached, so each call
 * sees the table as it is then. The prompt for copies shares no state with the rest.
 */
#include "screenkit/printing/formats.h"

#include <algorithm>

#include "context/messages.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window.h"
#include "platform/values/text.h"

namespace compras {
namespace {

constexpr Int kMostCopies = 100;

}  // namespace

// When no file is found the plain path is returned, which a caller can use to create the table.
std::filesystem::path format_table(const Session& s) {
  const std::filesystem::path file = s.sys_formatos / "form_lin.cff";
  return find_file(file).value_or(file);
}

std::vector<Format> formats_of(const Session& s, std::string_view base) {
  const auto file = find_file(format_table(s));
  if (!file) return {};
  const DbfTable form_lin = read_dbf(*file);
  form_lin.require({"formato", "numero", "descrip", "defecto"});
  std::vector<Format> formats;
  for (const Values& row : form_lin.rows) {
    // Every row is read, so that a mistyped one is told of whichever kind is printed.
    Format format{form_lin.value<Int>(row, "numero"), form_lin.value<std::string>(row, "descrip"),
                  form_lin.value<bool>(row, "defecto")};
    // Case and surrounding blanks do not count: a row with " IMPENT " belongs to the base
    // "impent".
    if (lower(trim(form_lin.value<std::string>(row, "formato"))) == lower(trim(base))) {
      formats.push_back(std::move(format));
    }
  }
  return formats;
}

std::filesystem::path format_file(const Session& s, std::string_view base, Int numero) {
  base = trim(base);
  if (!is_plain_file_name(base)) throw FileError(base, "no es una carpeta de formatos");
  return s.sys_formatos / "FORMATOS" / "DEF" / base / std::to_string(numero);
}

Int ft_nfto(const Session& s, std::string_view base) {
  const std::vector<Format> formats = formats_of(s, base);
  // If several rows are marked as default, the first in the table wins.
  const auto found = std::ranges::find(formats, true, &Format::defecto);
  return found != formats.end() ? found->numero : 0;
}

Int sel_lis(Session& s, std::string_view base, Int current) {
  std::vector<Format> formats = formats_of(s, base);
  if (formats.empty()) return 0;
  // The binary search below needs the numbers in order; rows that share a number keep the table's
  // order.
  std::ranges::stable_sort(formats, {}, &Format::numero);
  ui::ListRows rows;
  for (const Format& format : formats) rows.push_back({{format.numero, format.descrip}});

  const auto offered = std::ranges::lower_bound(formats, current, {}, &Format::numero);
  // A `current` above all the numbers would point past the list. With formats 1, 3 and 7, a
  // current of 4 starts at position 2, and one of 9 gives 3, which is cut to 2.
  const auto start = std::min(offered - formats.begin(), std::ssize(formats) - 1);
  const auto chosen = ui::browse(*s.desktop, "SELECCIONE EL FORMATO",
                                 {{"Número", "999999"}, {"Descripción", Picture::text(50)}},
                                 ui::source_of([&] { return rows; }, start));
  return chosen ? as<Int>(chosen->cells.front()) : 0;
}

void num_cop(Session& s, Int& num_copias) {
  if (leecfg(s, "PREGUNTARCOPIAS") == "NO") return;
  ui::Window window(*s.desktop);
  // Edits go to this copy, so `num_copias` changes only when a valid number is accepted.
  Int copies = num_copias;
  const auto spin = [&](Int step) {
    return [&copies, step] { copies = std::clamp(copies + step, Int{1}, kMostCopies); };
  };
  const auto accept = [&] {
    // The arrows stay within the limits, but a number typed into the field need not.
    if (copies < 1 || copies > kMostCopies) {
      f_error(s, "El número de copias debe estar entre 1 y 100", Wait::no);
      return;
    }
    num_copias = copies;
    window.close();
  };
  window.run({
      .title = "Indique el nº de copias a imprimir",
      .body = ui::Column{ui::Row{"Numero de copias a imprimir",
                                 ui::Field{.name = "num_copias",
                                           .value = copies,
                                           .picture = "999",
                                           .status = "De 1 a 100; las flechas suman y restan una"}},
                         ui::Row{ui::Stretch{}, ui::Button{.name = "ok",
                                                           .caption = "Aceptar",
                                                           .picture = "ok.bmp",
                                                           .action = accept}}},
      .keys = {{"Up", spin(1)}, {"Down", spin(-1)}, {"Enter", accept}, {"Tab", accept}},
  });
}

}  // namespace compras
