/*
 * Stores, edits and runs the code that users write for buttons and text boxes. `attach_code` gives
 * a control a function that runs its file, and `run_code` reads the file and evaluates it with the
 * form, the control and a few more names defined. Scripts reach controls through `object_of`,
 * whose `get` and `set` map names to properties, methods and inner controls. The code of added
 * objects is filed by object name and may be shared between tables, so `remove_added_code` first
 * searches them all.
 */
#include "formsdv/designer/user_code.h"

#include <fmt/core.h>

#include "formsdv/base/message_box.h"
#include "formsdv/designer/customisation.h"
#include "formsdv/dialogs/text_dialogs.h"
#include "formsdv/odvapp.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

// Declared ahead because `get` and `object_of` call each other: an inner control is wrapped as an
// object in its turn.
reports::Object object_of(Control& control);

// Wraps an action without a result as a script function, which ignores its arguments and answers
// an empty value.
reports::Function method(std::function<void()> action) {
  return [action = std::move(action)](const Values&) {
    action();
    return Value();
  };
}

// Property names are tried before inner controls, so a control called "caption" inside a container
// cannot be reached by that name. "value" on something that is not a field falls through to the
// inner controls. An empty `Member` means that nothing has the name.
reports::Member get(Control& control, std::string_view name) {
  const auto* field = dynamic_cast<Field*>(&control);
  if (name == "value" && field) return field->value();
  if (name == "name") return Value(control.name());
  if (name == "caption") return Value(control.caption());
  if (name == "visible") return Value(control.visible());
  if (name == "enabled") return Value(control.enabled());
  if (name == "refresh") return method([&control] { control.refresh(); });
  if (name == "setfocus") {
    return method([&control] {
      if (control.can_take_focus()) control.set_focus();
    });
  }
  const auto* container = dynamic_cast<Container*>(&control);
  if (!container) return {};
  Control* inside = container->member(name);
  if (!inside) inside = container->find(name);
  return inside ? reports::Member(object_of(*inside)) : reports::Member();
}

// False means that the assignment was not made: the name is unknown, or it is "value" on a
// read-only control or on one that is not a field. "name" can be read but not set.
bool set(Control& control, std::string_view name, const Value& value) {
  auto* field = dynamic_cast<Field*>(&control);
  if (name == "value" && field && !field->sololectura()) {
    field->set_value(value);
  } else if (name == "caption") {
    control.set_caption(Picture().format(value));
  } else if (name == "visible") {
    // Any value will do, not just a logical one: an empty value hides the control and any other
    // shows it. "enabled" works alike.
    control.set_visible(!is_empty(value));
  } else if (name == "enabled") {
    control.set_enabled(!is_empty(value));
  } else {
    return false;
  }
  return true;
}

// Holds the control by reference, so the object must not outlive it.
reports::Object object_of(Control& control) {
  return {
      [&control](std::string_view name) { return get(control, name); },
      [&control](std::string_view name, const Value& value) { return set(control, name, value); }};
}

void tell_error(App& app, const reports::ScriptError& error, const Control& control) {
  // The line is told when it is above 0, as in ", línea 3"; otherwise the message leaves it out.
  const std::string line = error.line > 0 ? fmt::format(", línea {}", error.line) : "";
  message_box(app,
              fmt::format("Error en el código de {}{}:\r{}", control.name(), line, error.message),
              "Diseño", Icon::stop);
}

void run_code(Control& control, const std::filesystem::path& file) {
  App& app = control.form().app;
  // A new evaluator for each run, so its definitions do not carry over from one event to the next.
  reports::Evaluator evaluator;
  evaluator.define("thisform", object_of(control.form()));
  evaluator.define("thiscontrol", object_of(control));
  evaluator.define("ODVAPP", odvapp(app));
  evaluator.define("messagebox", reports::Function([&app](const Values& arguments) {
                     // Shows the first argument and ignores the others; without arguments the box
                     // is empty.
                     const std::string text =
                         arguments.empty() ? "" : Picture().format(arguments.front());
                     message_box(app, text, app.s.sys_apli, Icon::information);
                     return Value();
                   }));
  // The file is read at each run, so a saved change takes effect the next time the event fires.
  if (const reports::Outcome outcome = evaluator.run(read_file(file)); !outcome) {
    tell_error(app, *outcome.error, control);
  }
}

// Whether a row of any design table names an added object whose code is that file. A table that
// cannot be read may still call it, and keeps it.
bool code_in_use(const App& app, const std::filesystem::path& code) {
  std::error_code unreadable;
  const std::filesystem::path screens = app.cSys_DirComun / "personal" / "pantalla";
  // With the error code, a folder that cannot be opened gives an iterator already at its end, so
  // no table is searched and the answer is false.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(screens, unreadable)) {
    if (!entry.is_regular_file() || lower(entry.path().extension().string()) != ".dbf") continue;
    try {
      const DbfTable table = read_dbf(entry.path());
      for (const Values& cells : table.rows) {
        const std::string name(trim(as<std::string>(table.cell(cells, "name"))));
        // The names are compared by the file they lead to, as different names could share one. A
        // name that is not an added object's gives `nullopt`, which equals no path.
        if (added_code_file(app, name) == code) return true;
      }
    } catch (const FileError&) {
      return true;
    } catch (const ConversionError&) {
      return true;
    }
  }
  return false;
}

}  // namespace

void remove_added_code(const App& app, std::string_view name) {
  const auto code = added_code_file(app, name);
  if (code && !code_in_use(app, *code)) std::filesystem::remove(*code);
}

// The table's folder and name both go into the path: "pantalla/u1/frm.dbf" has its code in
// "codigo/u1/FRM", so two users' tables of the same name keep their code apart.
std::filesystem::path code_folder(const App& app, const std::filesystem::path& table) {
  return app.cSys_DirComun / "codigo" / table.parent_path().filename() /
         upper(table.stem().string());
}

std::optional<std::filesystem::path> added_code_file(const App& app, std::string_view name) {
  // The name becomes part of a file name, so it must be a valid one without dots. The path does
  // not depend on the table, so every table that names the object shares the file.
  if (!is_added(name) || !is_dotted_name(name) || name.find('.') != name.npos) return std::nullopt;
  return app.cSys_DirComun / "codigo" / (std::string(slice(name, 2, 10)) + ".prg");
}

std::filesystem::path code_file(const App& app, const std::filesystem::path& table,
                                const Control& control) {
  if (const auto added = added_code_file(app, control.name())) return *added;
  // The control's path within the form makes the file name, so two controls with the same name in
  // different pages do not collide.
  return code_folder(app, table) / (lower(within_form(control.jerarquia()).substr(1)) + ".prg");
}

void attach_code(const std::filesystem::path& table, Control& control) {
  if (control.kind() != Kind::button && control.kind() != Kind::text_box) return;
  const std::filesystem::path file = code_file(control.form().app, table, control);
  // With the error code, a path that cannot be examined counts as having no code instead of
  // throwing while the form opens.
  std::error_code unreadable;
  if (!std::filesystem::is_regular_file(file, unreadable)) return;
  // The path is copied but the control is held by reference, which works because the control
  // itself owns the function.
  control.user_code = [&control, file] { run_code(control, file); };
}

bool edit_code(const std::filesystem::path& table, Control& control) {
  App& app = control.form().app;
  FrmDaCodigo dialog(app, code_file(app, table, control));
  // Refuses code with an error: it tells the user, puts the focus back in the editor at the line
  // concerned and answers false. The code is checked here without being run.
  dialog.check = [&](const std::string& code) {
    const std::optional<reports::ScriptError> error = reports::Evaluator().check_code(code);
    if (!error) return true;
    tell_error(app, *error, control);
    dialog.edtCodigoUsu.set_focus();
    dialog.edtCodigoUsu.go_to_line(error->line);
    return false;
  };
  if (!dialog.run()) return false;
  // Attaching again makes code written for the first time work on the open form, where no file was
  // found when it was loaded.
  attach_code(table, control);
  return true;
}

}  // namespace compras::forms
