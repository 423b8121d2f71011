#pragma once

// The one routine behind every selection list. It reads the books where they are, locally or on
// the server, a page at a time.

#include <functional>
#include <optional>

#include "context/session.h"

namespace compras {

struct PickerColumn {
  std::string heading;
  const AnyColumn& column;
  int width = 0;  ///< In characters; the column's own when 0.

  /// The text to show in place of the value.
  std::function<std::string(const Value&)> text{};
};

struct Picker {
  std::string title;
  std::vector<PickerColumn> columns;

  /// With the columns that `PickerRange::rows` fixes, the whole of an index. It tells rows apart.
  ColumnList order;

  /// What is answered: a key of `chosen_from`, less the company.
  ColumnList choice;
  const Table& chosen_from;

  std::string_view server_failure = "Error de conexion con el servidor SQL";
  std::string_view searching{};  ///< Shown while the server looks for the first row.
  bool cached = false;           ///< The company's rows are few: all are brought from the server.

  /// The list holds every row of `PickerRange::rows`, and the start only chooses the one it opens
  /// on (the last when none meets it). Otherwise it begins at that row.
  bool whole = false;
};

/// Which of the current company's rows are listed: `rows`, from the first that meets `start`.
struct PickerRange {
  Condition start;
  Condition rows{};
};

/// Lets the user choose a row, and leaves it current in `s.cursor(picker.chosen_from)`. The values
/// of the choice are empty when the list is, and when the server does not answer.
Values pick(Session& s, const Picker& picker, const PickerRange& range);

/// The same for a list in the order of a code, from the first at or after `start`.
std::string pick_code(Session& s, const Picker& picker, std::string_view start);

}  // namespace compras
