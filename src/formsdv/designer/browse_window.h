#pragma once

#include "formsdv/designer/customisation.h"

namespace compras::forms {

enum class Browsed {
  all,      ///< Every cell may be changed.
  sources,  ///< Only names, classes and control sources show, and only the last may be changed.
};

/// Lets the user edit the rows of a customisation table, starting on the row of that position.
/// Answers them as they stand when the window closes.
Customisation browse(App& app, const Customisation& col_obj, Browsed browsed, int start);

}  // namespace compras::forms
