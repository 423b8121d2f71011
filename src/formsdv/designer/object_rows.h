#pragma once

// Between the live objects of a form and the rows of its customisation table.

#include "formsdv/base/form.h"
#include "formsdv/designer/customisation.h"

namespace compras::forms {

/// The control source of a column: "proveedo.nombre".
std::string source_of(const AnyColumn& column);

/// The complete row of an object as it is now.
ObjectRow row_of(const Control& control);

/// The object at a path, whatever its form was called; null when there is none.
Control* object_at(Form& form, std::string_view jerarquia);

/// Adds an object of one of the classes that users may add. Null for any other class, and for one
/// that does not belong in such a container.
Control* add_object(Container& parent, std::string_view class_name, std::string name, Rect bounds);

/// Gives a row's properties to its object, which it first creates when the form lacks it and a
/// user added it. A row that is unsound, or whose object can be neither found nor created, is
/// skipped; one whose data source the field may not take is too, and the reason returned.
std::optional<std::string> apply(Form& form, const ObjectRow& row);

/// Takes out of their grids the columns that the rows hide. Only once every row has been applied,
/// since the rows count a column's place among all the columns, the hidden ones too.
void remove_hidden_columns(Form& form, const Customisation& customisation);

}  // namespace compras::forms
