/*
 * Carries out the designer's commands that work on the rows of the design table: recovering lost
 * objects, deleting rows, browsing and dropping the whole table. Recovery changes the row and then
 * the live object, so it shows at once. Deletion changes the table and the code files but not the
 * open form, and tells the user to load the screen again. Code files must go after the rows that
 * name them, because `remove_added_code` looks for such rows in the tables on disk.
 */
#include "formsdv/designer/actions.h"
#include "formsdv/designer/user_code.h"
#include "formsdv/dialogs/list_dialogs.h"
#include "platform/ui/desktop.h"

namespace compras::forms {
namespace {

// The two ways of bringing objects back.
struct Recovery {
  // When true, disabled objects are listed along with hidden ones, and the chosen one is enabled
  // as well as shown.
  bool inaccessible_too;
  std::string_view title;
  std::string_view not_a_form;
  std::string_view nothing_to_recover;
};

// Objects are chosen by their path, since two of them may share a name.
std::optional<std::string> choose_lost(const Design& design, const Recovery& recovery) {
  std::vector<Values> lost;
  // A table that gives no customisation counts as one without rows, which ends in the message that
  // there is nothing to recover.
  const Customisation col_obj = design.dbfset().value_or(Customisation{});
  for (const ObjectRow& row : col_obj.rows) {
    // A row that is visible but disabled is listed by `recover_objects` and not by
    // `show_hidden_objects`.
    if (!row.visible || (recovery.inaccessible_too && !row.enabled)) {
      lost.push_back({row.name, row.jerarquia});
    }
  }
  if (lost.empty()) {
    design.say(recovery.nothing_to_recover, Icon::information);
    return std::nullopt;
  }
  FrmDaLista dialog(design.form.app, lost);
  dialog.set_caption(std::string(recovery.title));
  dialog.set_size(560, dialog.bounds().height);
  if (!dialog.run()) return std::nullopt;
  // `recover` looks up both the row and the live object by this value, so it has to be the path
  // and not the name.
  return as<std::string>(dialog.lstMatriz.value());
}

void recover(const Design& design, const Clicked& at, const Recovery& recovery) {
  if (!design.accepts(at.object, {Kind::form}, recovery.not_a_form)) return;
  const std::optional<std::string> path = choose_lost(design, recovery);
  if (!path) return design.say_cancelled();

  // The table is changed before the live object is looked for. If the path leads nowhere on the
  // open form, the recovery is still noted in the row and the user is told to open the screen
  // again.
  design.change([&](Customisation& col_obj) {
    ObjectRow* row = col_obj.find(*path);
    if (!row) return;
    row->visible = true;
    if (recovery.inaccessible_too) row->enabled = true;
  });
  Control* object = object_at(design.form, *path);
  if (!object) {
    return design.say(
        "No se ha podido resolver la jerarquia del objeto. Salga y entre en la pantalla para "
        "refrescar,",
        Icon::information);
  }
  object->set_visible(true);
  if (recovery.inaccessible_too) object->set_enabled(true);
}

// Answers whether there is anything to delete, and tells the user when there is not. Callers ask
// it before any confirmation.
bool has_row(const Design& design, const Control& object) {
  if (design.dbfset().value_or(Customisation{}).find(object.jerarquia())) return true;
  design.say("No Encuentro el Registro para este Objeto, ya tiene sus Valores por Defecto.",
             Icon::exclamation);
  return false;
}

void delete_row(const Design& design, const Control& object) {
  bool deleted = false;
  design.change([&](Customisation& col_obj) {
    const ObjectRow* row = col_obj.find(object.jerarquia());
    // The distance from the first row turns the pointer that `find` answers into the position that
    // `erase` needs.
    if (row) col_obj.rows.erase(col_obj.rows.begin() + (row - col_obj.rows.data()));
    deleted = row != nullptr;
  });
  // An object that the user added is not made again, and its code goes with it.
  if (deleted) remove_added_code(design.form.app, object.name());
  design.say("Los Cambios se verán la Próxima vez que Cargue la Pantalla", Icon::information);
}

}  // namespace

void recover_objects(const Design& design, const Clicked& at) {
  recover(design, at,
          {true, "Recuperar Objetos", "No se pueden recuperar Objetos",
           "No hay Controles Inaccesibles o Invisbles en esta Pantalla"});
}

void show_hidden_objects(const Design& design, const Clicked& at) {
  recover(design, at,
          {false, "Cambiar Visible", "Sólo se pueden buscar Controles Invisibles en un Form",
           "No hay Controles Invisibles en esta Pantalla"});
}

void remove_container(const Design& design, const Clicked& at) {
  // A frame is right-clicked through its page, unless it has lost its last one.
  const bool empty_frame = at.object.kind() == Kind::page_frame;
  if (at.object.kind() != Kind::page && !empty_frame) {
    return design.form.s.desktop->wait_window(
        "Sólo se pueden borrar objetos contenedores. Cancelado");
  }
  // A page may still have one member and a frame none: a page with two is refused, and so is a
  // frame with one.
  if (static_cast<Container&>(at.object).members().size() > (empty_frame ? 0 : 1)) {
    design.say("¡Debe eliminar TODOS los Objetos dentro del Contenedor antes.", Icon::none);
    return design.say_cancelled();
  }
  if (has_row(design, at.object)) delete_row(design, at.object);
}

void back_to_default(const Design& design, const Clicked& at) {
  if (!has_row(design, at.object)) return;
  // An object of the form's own goes back to its defaults without a question, but an added one
  // would disappear, so the user must confirm, with "no" as the default answer.
  if (is_added(at.object.name()) &&
      !question_box(design.form.app,
                    "El Ojeto señalado NO es Original de la pantalla. Si Continua se BORRARA.\r"
                    "          ¿Desea realmente Seguir?",
                    "ATENCION", Icon::exclamation, Answer::no)) {
    return;
  }
  delete_row(design, at.object);
}

void browse_table(const Design& design, const Clicked&) {
  const std::optional<Customisation> before = design.dbfset();
  if (!before) return;
  // Works on a copy: the table on disk is not touched until the edited rows are written back.
  const Customisation after = design.browse(*before, Browsed::all, 0);
  // An empty table of the user's own would hide the default one.
  if (!after.rows.empty()) after.write(design.table);
}

void borra_dbf(const Design& design, const Clicked&) {
  if (!question_box(design.form.app,
                    "¡ATENCION! Se eliminarán todos los datos de configuración.\r"
                    "¿Desea realmente Seguir?",
                    "ATENCION", Icon::exclamation, Answer::no)) {
    return;
  }
  // What the user added goes, and its code with it.
  const Customisation dropped = design.dbfset().value_or(Customisation{});
  // The rows are read before the file goes, since their names are needed afterwards. The file goes
  // before the code, or its own rows would count as still using it.
  std::filesystem::remove(design.table);
  for (const ObjectRow& row : dropped.rows) remove_added_code(design.form.app, row.name);
  // This folder holds the code of the form's own objects; that of added ones lies outside it and
  // was handled row by row. A folder that does not exist is no error.
  std::filesystem::remove_all(code_folder(design.form.app, design.table));
  design.say("Los Cambios se verán la Próxima vez que Cargue la Pantalla", Icon::information);
}

}  // namespace compras::forms
