#pragma once

// What a designed field may point at. Whatever is typed into a field must reach the books through
// the form's save, or be refused there: a source that the save does not carry, or that the field
// cannot edit, would lose it, and one on a key would move the record from under what refers to it.

#include <optional>
#include <string>

#include "formsdv/base/form.h"

namespace compras::forms {

/// Why a field of that kind, placed within `place`, may not take `source` instead of `current`;
/// nothing when it may. A source that is left as it is always may.
std::optional<std::string> source_refusal(const Form& form, const Control& place, Kind kind,
                                          std::string_view current, std::string_view source);

}  // namespace compras::forms
