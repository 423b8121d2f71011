/*
 * Lays out a grid over two buttons and leads every way of accepting to one place. Choosing a row
 * or pressing `cmdSalir` calls `accept`, which has the derived finder set its result through
 * `choose` and then hides the form. `cmdCancel` hides it without calling `choose`.
 */
#include "formsdv/finders/finder.h"

namespace compras::forms {
namespace {

constexpr int kCharacterWidth = 9;

// The grid and the buttons come after whatever a finder adds.
constexpr int kGridTabIndex = 100;

}  // namespace

Finder::Finder(App& app, std::string name, std::string grid_name, int grid_top)
    : Formodal(app, std::move(name), kWidth, kButtonsTop + 42),
      grid(add<Grid>(std::move(grid_name),
                     {15, grid_top, kWidth - 30, kButtonsTop - 12 - grid_top})),
      cmdSalir(
          add<Button>("cmdSalir", {kWidth - 223, kButtonsTop, 100, 30}, "Aceptar", "okpq.bmp")),
      cmdCancel(
          add<Button>("cmdCancel", {kWidth - 115, kButtonsTop, 100, 30}, "Cancelar", "undo.bmp")) {
  // Runs before a derived constructor adds its own controls, so those keep lower numbers and come
  // first in the tab order.
  for (Control* control : members()) control->tab_index += kGridTabIndex;
  grid.on_choose = cmdSalir.on_click = [this] { accept(); };
  cmdCancel.on_click = [this] { hide(); };
  set_default_button(cmdSalir);
  set_cancel_button(cmdCancel);
}

GridColumn& Finder::add_column(const AnyColumn& column, std::string title, int characters) {
  // Ten characters give a column of 90.
  return grid.add_column(column.name(), std::move(title), characters * kCharacterWidth);
}

void Finder::accept() {
  choose();
  hide();
}

}  // namespace compras::forms
