/*
 * Decides whether a designed field may change its data source, answering with the sentence to show
 * the user or with nothing when it may. `source_refusal` goes through the rules in order, from the
 * field's present source to the wanted one, and leaves to `kind_refusal` whether the column suits
 * the kind of field.
 */
#include "formsdv/designer/data_sources.h"

#include <fmt/core.h>

#include "platform/values/text.h"

namespace compras::forms {
namespace {

// What a kind of field can show and take back whole.
std::optional<std::string> kind_refusal(Kind kind, const AnyColumn& column,
                                        std::string_view source) {
  // A logical column suits any kind of field, a blob none, a memo only an edit box, and the rest
  // anything but a check box.
  switch (column.type()) {
    case ColumnType::blob:
      return fmt::format("{} guarda una imagen o un sonido: no se puede teclear en un campo",
                         source);
    case ColumnType::memo:
      if (kind == Kind::edit_box) return std::nullopt;
      return fmt::format("{} es un campo memo: sólo cabe en un cuadro de edición", source);
    case ColumnType::logical:
      return std::nullopt;
    default:
      if (kind != Kind::check_box) return std::nullopt;
      return fmt::format("{} no es lógico: no cabe en una casilla", source);
  }
}

}  // namespace

std::optional<std::string> source_refusal(const Form& form, const Control& place, Kind kind,
                                          std::string_view current, std::string_view source) {
  const AnyColumn* now = current.empty() ? nullptr : form.saved_column(place, current);
  const AnyColumn* wanted = source.empty() ? nullptr : form.saved_column(place, source);
  // Comes before the key rules, so that a key field left alone passes. Two spellings of one column
  // also count as no change; `now &&` keeps two unknown sources, both null, from passing as the
  // same.
  if (lower(current) == lower(source) || (now && now == wanted)) return std::nullopt;
  if (!current.empty() && form.is_key(current)) {
    return fmt::format("{} es parte de la clave: este campo no puede cambiar de origen", current);
  }
  if (source.empty()) {
    return std::string("Un campo necesita un origen de datos: lo tecleado en él no se guardaría");
  }
  if (form.is_key(source)) {
    return fmt::format("{} es parte de la clave: no se puede teclear en otro campo", source);
  }
  // `wanted` must be known to exist before `kind_refusal` is given the column.
  if (!wanted) {
    return fmt::format(
        "No existe el origen de datos {} entre lo que guarda esta parte de la "
        "pantalla",
        source);
  }
  return kind_refusal(kind, *wanted, source);
}

}  // namespace compras::forms
