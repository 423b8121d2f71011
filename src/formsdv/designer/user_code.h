#pragma once

// The JavaScript that users write for a button, which runs it when clicked, or for a text box,
// which runs it when left with a new value. Within its reach are only:
//
//   thisform, thiscontrol   and inside them their controls by name: `thisform.txtNombre`
//   value, caption, visible, enabled, name, setFocus(), refresh()   of each control
//   messagebox(text), ODVAPP

#include <filesystem>
#include <optional>

#include "formsdv/controls/control.h"

namespace compras::forms {

/// Where the code of a control lies, for the form's customisation table `table`. What a user adds
/// has a name of its own, which names the file. The form's own controls are called the same for
/// every user and in other forms, so their code lies in the table's own `code_folder`.
std::filesystem::path code_file(const App& app, const std::filesystem::path& table,
                                const Control& control);
std::filesystem::path code_folder(const App& app, const std::filesystem::path& table);
/// The code file of an object that a user added, by its name; nothing for another name, and for
/// one that could lead out of the folder.
std::optional<std::filesystem::path> added_code_file(const App& app, std::string_view name);

/// Removes the code of an object that a user added, unless a design table of any user or form
/// still has an object of that code: tables are shared by copying them.
void remove_added_code(const App& app, std::string_view name);

/// Has the control run its code file, when it has one.
void attach_code(const std::filesystem::path& table, Control& control);

/// Lets the user edit the control's code, which must be free of syntax errors to be accepted.
bool edit_code(const std::filesystem::path& table, Control& control);

}  // namespace compras::forms
