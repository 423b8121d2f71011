/*
 * Builds the designer's context menu for the clicked control and runs what the user picks from it.
 * The menus are plain lists of `Bar`; `bars_for` picks one by the kind of control, and `fill`
 * turns it into Qt entries, calling itself for submenus. A click stores the entry's action in a
 * variable of `open_design_menu`, which calls it with the design and the clicked object after the
 * menu has returned.
 */
#include "formsdv/designer/menus.h"

#include <QMenu>

#include "formsdv/designer/actions.h"
#include "platform/ui/qt/shell.h"

namespace compras::forms {
namespace {

using Action = void (*)(const Design&, const Clicked&);

// `fill` tells entries apart by their shape: no prompt is a separator, a filled `submenu` is a
// nested menu, and the rest are actions. `action`, `status` and `enabled` are not read for an
// entry with a submenu.
struct Bar {
  std::string_view prompt;  // Empty for a separator.
  Action action = nullptr;
  std::string_view status;
  bool enabled = true;
  std::vector<Bar> submenu;
};
using Bars = std::vector<Bar>;

constexpr std::string_view kResetStatus = "Devolver los Valores Primitivos de las Propiedades";
constexpr std::string_view kSourceStatus = "Cambia el Origen de Datos, ¡PRECAUCION!";

// A container of class `cntclavebase` gets the four adding entries greyed. The two entries that
// recover objects are live for the form itself and greyed for the containers inside it.
Bars addobjt(const Control& object) {
  const bool open = object.class_name() != "cntclavebase";
  const bool form = object.kind() == Kind::form;
  return {
      {"\\<Añadir Campo", addcampo, {}, open},
      {"Añadir \\<Página", add_page, {}, open},
      {"Añadir \\<Literal", add_literal, {}, open},
      {"Añadir \\<Botón", add_boton, {}, open},
      {},
      {.prompt = "Props. del C\\<ontenedor",
       .submenu = {{"\\<Tamaño", size_container},
                   {"T\\<itulo", cambia_literal},
                   {"\\<Colores", colour_container}}},
      {},
      {"\\<Recuperar Objetos", recover_objects, "Hacer Accesibles los Objetos inaccesibles", form},
      {"Cambiar \\<Visible", show_hidden_objects, "Recuperar Objetos Invisibles", form},
      {},
      {"Borrar \\<Contenedor", remove_container, kResetStatus},
      {},
      {"BROWSE", browse_table},
      {"\\<Eliminar Todo", borra_dbf, "¡ATENCION! Se eliminarán todos los datos de configuración."},
  };
}

// The data source entry is shown greyed, because `change_data_source` takes neither a grid nor a
// column.
Bars edtgrid() {
  return {
      {"Añadir Col\\<umna", add_columna, "Añade una nueva columna"},
      {},
      {"Cambiar \\<Posición/Tamaño", cambiaposicion},
      {"Cambiar \\<Dato Origen", change_data_source, kSourceStatus, false},
      {},
      {"Hacer In\\<accesible", make_inaccessible},
      {"Hacer In\\<visible", make_invisible},
      {},
      {"Volver a Poner por Defecto", back_to_default, kResetStatus},
  };
}

Bars edtobjt() {
  return {
      {"Cambiar \\<Literal", cambia_literal},
      {"Cambiar \\<Fuente", change_font},
      {"Cambiar \\<Color Letra", change_text_colour},
      {"Cambiar C\\<olor Fondo", change_back_colour},
      {"Cambiar \\<Máscara de Entrada", cambia_im},
      {},
      {"Cambiar \\<Posición/Tamaño", cambiaposicion},
      {"Cambiar \\<Dato Origen", change_data_source, kSourceStatus},
      {},
      {"Código", change_code},
      {"Referencia al Portapapeles", copy_reference},
      {},
      {"Hacer In\\<accesible", cambiaaccesible},
      {"Hacer In\\<visible", make_invisible},
      {},
      {"Volver a Poner por Defecto", back_to_default, kResetStatus},
  };
}

// Grids are tested first because they are containers too, and would otherwise get the menu of
// `addobjt`.
Bars bars_for(const Control& object) {
  if (object.kind() == Kind::grid || object.kind() == Kind::column) return edtgrid();
  return dynamic_cast<const Container*>(&object) ? addobjt(object) : edtobjt();
}

// The action is only noted, and runs when the menu has closed.
void fill(QMenu& menu, const Bars& bars, Action& chosen) {
  for (const Bar& bar : bars) {
    if (bar.prompt.empty()) {
      menu.addSeparator();
    } else if (!bar.submenu.empty()) {
      fill(*menu.addMenu(ui::qt_caption(bar.prompt)), bar.submenu, chosen);
    } else {
      QAction& entry = *menu.addAction(ui::qt_caption(bar.prompt));
      entry.setStatusTip(ui::to_qt(bar.status));
      entry.setEnabled(bar.enabled);
      // `chosen` is held by reference through the nested calls, so it must outlive the menu;
      // `open_design_menu` declares it before the `QMenu` for that. The action is copied, since
      // the list of bars is a temporary.
      QObject::connect(&entry, &QAction::triggered,
                       [&chosen, action = bar.action] { chosen = action; });
    }
  }
}

}  // namespace

void open_design_menu(const Design& design, const Clicked& at, const QPoint& on_screen) {
  Action chosen = nullptr;
  QMenu menu(&design.form.widget());
  fill(menu, bars_for(at.object), chosen);
  menu.exec(on_screen);
  design.form.s.desktop->shell().check_quit();
  // All that can be done with a table that cannot be used is to drop it.
  if (chosen && (chosen == borra_dbf || design.usable())) chosen(design, at);
}

}  // namespace compras::forms
