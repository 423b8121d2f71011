// The key fields of a data form: the list that one without a list of its own opens, the
// validation of the secondary ones, and the walk up from a control to what holds it.

#include "formsdv/controls/page_frame.h"
#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/frmbasicodatos_parts.h"
#include "formsdv/finders/findjksc.h"

namespace compras::forms {

using namespace data_form;

// The search begins with the control itself and stops short of the form, so the form is never
// returned. Class names are compared in any case.
Control* FrmBasicoDatos::BuscaSC(Control* control, std::string_view base_class) const {
  const std::string wanted = upper(trim(base_class));
  for (Control* each = control; each != nullptr && each != this; each = each->parent()) {
    if (upper(each->base_class()) == wanted) return each;
  }
  return nullptr;
}

// False means only that this form has no default list. Closing the list without choosing still
// returns true, so BuscaLista() shows no message then.
bool FrmBasicoDatos::lista_por_defecto(const CntClave& key) {
  if (lower(trim(cIncBusc)) != "findjksc" || !tabla_principal) return false;
  Cursor& rows = oCapa ? oCapa->cFich_cabecera() : tabla(*tabla_principal);
  const std::vector<const Index*>& indexes = tabla_principal->indexes();
  const std::size_t number = key.SQLIndice.value_or(0);
  // An index number past the end gives an empty order: with three indexes, 2 is the last that
  // names one.
  const std::string order = number < indexes.size() ? indexes[number]->tag() : std::string();
  const auto finder = FindJksc::create(app, {&rows, 0, nCamposLista, cQCamposLista, order});
  if (!finder || !finder->run()) return true;
  const auto chosen = as<RecordId>(finder->uRetVal);
  if (chosen == 0 || !rows.go_to(chosen)) return true;
  Values found;
  for (const AnyColumn& column : oCapa ? oCapa->tables.key : clave)
    found.push_back(rows.value(column));
  // The chosen record is shown through Encontrar(), by its key, so that its checks on edit mode
  // and permission apply here too.
  Encontrar(found);
  return true;
}

// Runs the validation of the secondary keys throughout the container. The form's main key is left
// out.
void FrmBasicoDatos::OKS_Defecto(Container* contenedor) {
  for (Control* member : (contenedor ? contenedor : this)->members()) {
    if (!usable(*member)) continue;
    if (auto* key = dynamic_cast<CntClave*>(member); key && !key->lesPrincipal && key->Validar) {
      key->Validar();
    }
    if (auto* pages = dynamic_cast<PageFrame*>(member)) {
      // Only the active page is entered, so keys on the other pages are not validated.
      if (pages->page_count() > 0) OKS_Defecto(&pages->page(pages->active_page()));
    } else if (auto* inner = dynamic_cast<Container*>(member)) {
      OKS_Defecto(inner);
    }
  }
}

}  // namespace compras::forms
