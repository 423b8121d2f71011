#pragma once

// A customisation table: what the users have changed in one form, a row for each object, in the
// order in which they were first written. Users may edit it freely, so nothing in it is trusted.

#include <filesystem>
#include <optional>
#include <vector>

#include "formsdv/controls/control.h"
#include "platform/tables/dbf/dbf_table.h"

namespace compras::forms {

constexpr Colour kNoBackcolor = -1;

struct ObjectRow {
  std::string name;
  std::string class_name;
  Rect bounds;
  std::string caption;
  bool visible = true;
  bool enabled = true;
  std::string ctrlsource;
  std::string format;
  std::string inputmask;
  int maxlength = 0;
  int tabindex = 0;  ///< 0 is no tab stop.
  Font font;
  Colour forecolor = 0;
  Colour backcolor = 0;  ///< `kNoBackcolor` when the object shows what lies behind it.
  std::string jerarquia;
};

struct Customisation {
  std::vector<ObjectRow> rows;

  /// Without rows when the file does not exist. Nothing when it cannot be read whole (damaged, a
  /// column missing, a cell not of its type) or has a row of another form than `form_name`, and
  /// then `why` says which, as the user would be told.
  static std::optional<Customisation> read(const std::filesystem::path& file,
                                           std::string_view form_name, std::string* why = nullptr);
  void write(const std::filesystem::path& file) const;

  /// Rows whose cells are not of their types are left out.
  static Customisation of(const DbfTable& table);
  DbfTable table() const;

  /// The row of the object at that path, whatever its form was called; null when it has none.
  ObjectRow* find(std::string_view jerarquia);
};

/// Whether it is one or more plain names joined by ".".
bool is_dotted_name(std::string_view text);

/// A path from its first "." on, which leaves the form's own name out.
std::string_view within_form(std::string_view jerarquia);

/// Whether a user added the object of that name.
inline bool is_added(std::string_view name) { return name.starts_with('_'); }

/// Whose table it is: the current user's, or the default one of those who have none.
enum class Owner { user, everybody };

/// Where a form's table lies, without its extension. Nothing when the table's name or the user's
/// code could lead out of the folder.
std::optional<std::filesystem::path> customisation_path(const App& app, std::string_view cTablaSet,
                                                        Owner owner);

/// The file of such a path, in whichever capitals it exists.
std::filesystem::path customisation_file(const std::filesystem::path& path);

}  // namespace compras::forms
