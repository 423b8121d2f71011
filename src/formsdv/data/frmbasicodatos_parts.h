#pragma once

#include <string>
#include <string_view>

#include "formsdv/data/frmbasicodatos.h"
#include "platform/values/text.h"

// What the parts of the data form share among themselves.
namespace compras::forms::data_form {

inline constexpr std::string_view kAtencion = "Atención";
inline constexpr std::string_view kNotSaved = "Error Salvando en el Servidor SQL";
inline constexpr std::string_view kNotDeleted = "Error borrando en el servidor SQL";

/// The table part of a control source, without the work cursors' prefix, in lower case.
inline std::string table_part(std::string_view ctrlsource) {
  const std::size_t point = ctrlsource.rfind('.');
  if (point == std::string_view::npos) return {};
  std::string table = lower(ctrlsource.substr(0, point));
  const std::string prefix = lower(FrmBasicoDatos::kPrefijo);
  if (table.starts_with(prefix)) table.erase(0, prefix.size());
  return table;
}

inline bool usable(const Control& control) { return control.visible() && control.enabled(); }

/// Whether something placed within `place` edits the current line rather than the header.
inline bool within_lines(const Control& place) {
  for (const Control* within = &place; within; within = within->parent()) {
    if (dynamic_cast<const CntLineas*>(within)) return true;
  }
  return false;
}

/// Gives up a step of a user action, to tell the user why once it has ended.
inline bool refuse(std::string& refusal, std::string_view why) {
  refusal = why;
  return false;
}

}  // namespace compras::forms::data_form
