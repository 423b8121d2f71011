#pragma once

// Stored searches write a key as one text: the index's columns side by side, each at its width,
// numbers at the right and dates as yyyymmdd.

#include "platform/tables/condition.h"
#include "platform/tables/table.h"

namespace compras::forms {

/// What a typed or a cut text means in a column; its empty value when it means nothing.
Value key_value(const AnyColumn& column, std::string_view text);

/// The values of as many of the index's columns as the text reaches.
Values key_values(const Index& index, std::string_view text);

/// The rows whose key begins with the text.
Condition key_begins_with(const Index& index, std::string_view text);

/// Whether the index goes company by company.
bool begins_with_company(const Index& index);

}  // namespace compras::forms
