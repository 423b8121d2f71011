#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/session.h"

namespace compras::forms {

class Form;
struct Toolbars;

/// Red + 256 × green + 65536 × blue.
using Colour = int;

/// What the screen designer is working on, and what it may do.
struct EditMode {
  std::filesystem::path cFicheroSet;  ///< The customisation table, without its extension.
  bool lTodo = true;                  ///< Every change.
  bool lTamanio = false;              ///< Resizing the form.
  bool lMover = false;                ///< Moving controls.
};

/// A data form that the screen designer offers.
struct DesignableForm {
  std::string program;  ///< The registered program that opens it.
  std::string caption;
  std::string cTablaSet;
  std::string cPermisoProceso;
  std::string table;  ///< The main table that it edits: its listings are the form's.
};

/// What the forms share. The host owns the one there is; the application's name, the user, the
/// company and the storage mode are the session's.
struct App {
  explicit App(Session& session) : s(session), cSys_DirComun(session.data_folder) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Session& s;
  std::filesystem::path cSys_DirComun;  ///< The common folder.
  std::optional<Colour> formbackcolor;  ///< The background of the data forms, when it is set.
  std::optional<EditMode> oEditMode;    ///< Set while the screen designer runs.
  std::vector<DesignableForm> designable_forms;

  /// The forms on screen, the active one last.
  std::vector<Form*> shown_forms;
  Form* active_form() const { return shown_forms.empty() ? nullptr : shown_forms.back(); }

  /// The record that a closing data form hands to the next one opened from a button.
  RecordId NoReg = 0;

  /// The general and navigation toolbars that the data forms share, once one has been opened.
  std::shared_ptr<Toolbars> toolbars;
};

}  // namespace compras::forms
