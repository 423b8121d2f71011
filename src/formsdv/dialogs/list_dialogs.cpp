/*
 * Dialogs built around lists: one filled by the caller or from rows, one for kinds of listing, and
 * one with a mover between two lists. Where items come from rows, the text shown is formatted
 * apart from the value that the item carries.
 */
#include "formsdv/dialogs/list_dialogs.h"

namespace compras::forms {
namespace {

Rect list_bounds(const Rect& form) {
  return {10, FrmDa::kTop, form.width - 20, form.height - FrmDa::kTop - FrmDa::kBottom};
}

std::string text_of(const Value& value) { return Picture().format(value); }

}  // namespace

FrmDaLista::FrmDaLista(App& app)
    : FrmDa(app, "frmdalista", 400, 360),
      lstMatriz(add<ListBox>("lstMatriz", list_bounds(bounds()))) {
  set_texts("frmDaLista", "Seleccione de la Lista");
  lstMatriz.on_double_click = [this] { aceptar.click(); };
}

FrmDaLista::FrmDaLista(App& app, const std::vector<Values>& taMatriz) : FrmDaLista(app) {
  std::vector<ListItem> items;
  for (const Values& row : taMatriz) {
    // The row {"Kilo", 7} shows "Kilo", a tab and "7", and its value is 7. A row of any other
    // length shows its first column alone, so it must have at least one.
    items.push_back(row.size() == 2 ? ListItem{text_of(row[0]) + "\t" + text_of(row[1]), row[1]}
                                    : ListItem{text_of(row.at(0))});
  }
  lstMatriz.set_items(std::move(items));
}

void FrmDaLista::set_bounds(Rect bounds) {
  FrmDa::set_bounds(bounds);
  lstMatriz.set_bounds(list_bounds(bounds));
}

FrmTipoListado::FrmTipoListado(App& app, const std::vector<Values>& cur_lis)
    : FrmDa(app, "frmtipolistado", 400, 300), List1(add<ListBox>("List1", body())) {
  set_texts("Listados", "Seleccione el tipo de listado");
  std::vector<ListItem> items;
  for (const Values& row : cur_lis) items.push_back({text_of(row.at(0)), row.at(1)});
  List1.set_items(std::move(items));
}

// Both vectors belong to the caller and change while the dialog is open, so they must outlive it.
FrmDaMover::FrmDaMover(App& app, std::vector<std::string>& available,
                       std::vector<std::string>& chosen)
    : FrmDa(app, "frmdamover", 520, 325),
      oMover(add<Mover>("oMover", {kMargin, 30, 490, 240}, available, chosen)) {
  set_texts("Selección", "Selccione");
}

}  // namespace compras::forms
