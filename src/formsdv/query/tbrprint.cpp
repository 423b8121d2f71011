/*
 * Builds a toolbar that looks up the active form at each click, and so keeps no pointer to one.
 * The output buttons find a button of the query form by its name and click it, which leaves the
 * work to the form. Bar and form each hold a `bmon2`; the currency button presses the form's
 * button, copies its number and then sets the bar's indicators from it.
 */
#include "formsdv/query/tbrprint.h"

#include "formsdv/controls/button.h"
#include "formsdv/query/frmdapconsxx.h"

namespace compras::forms {

TbrPrint::TbrPrint(App& application) : TbrBarraHBase(application, "tbrPrint") {
  add_button("CmdbhSal", "salir97.bmp", "Salir", [this] {
    if (Form* form = this->app.active_form()) form->destroy();
  });
  add_button("CmdbhgrlLista", "lista97.bmp", "Lista para Seleccionar un Código", [] {});
  add_button("Cmdbhgrl5", "card97.bmp", "Limpia los Campos de Datos", [this] {
    if (FrmDaPConsXX* form = query_form()) {
      if (Control* formats = form->find("Combo_busca1")) formats->set_focus();
    }
  });
  add_separator("Separator1");
  add_button("CmdbhgrlDel", "monit97.bmp", "Vista Previa por Pantalla",
             [this] { press("Cmdbotonpq1"); });
  add_button("Cmdbhgrl3", "impres97.bmp", "Listados", [this] { press("Cmdbotonpq2"); });
  add_button("Cmdbhgrl1", "imprei97.bmp", "Por Impresora, Seleccionando",
             [this] { press("Cmdbotonpq3"); });
  add_separator("Separator2");
  add_button("Cmdbhgrl6", "xls97.bmp", "Hoja de Excel", [this] { press("Cmdbotonpq4"); });
  add_button("Cmdbhgrl7", "dbf97.bmp", "Tabla DBF", [this] { press("Cmdbotonpq5"); });
  add_button("Cmdbhgrl8", "txt97.bmp", "Texto ASCII", [this] { press("Cmdbotonpq6"); });
  add_separator("Separator3");
  add_button("Cmdbhgrl4", "cmon.bmp", "Cambiar la Valoracion de los Importes (Pta/Euros)", [this] {
    FrmDaPConsXX* form = query_form();
    if (!form) return;
    // Pressed before `bmon2` is read, so that the copy holds the form's number as it stands after
    // the click.
    press("Cmdbhgrl4");
    // The form's choice is what is shown, wherever either of them started.
    bmon2 = form->bmon2;
    m_mon();
  });
  add_separator("Separator4");
  add_indicator("chkpta", "pta.bmp");
  add_indicator("chkeuro", "euro.bmp");
  add_indicator("Chkmo", "mo.bmp");
  add_separator("Separator5");
  add_button("Cmdbhgrl2", "help97.bmp", "Cambia de Empresa", [] {});
  // Marks the starting currency; it has to follow the three `add_indicator` calls, whose names it
  // uses.
  m_mon();
}

void TbrPrint::m_mon() {
  // With 2, `sy_m_act` becomes euros and of the three indicators only `chkeuro` is checked.
  sy_m_act = bmon2 == 1   ? DisplayCurrency::pesetas
             : bmon2 == 2 ? DisplayCurrency::euros
                          : DisplayCurrency::own;
  set_checked("chkpta", bmon2 == 1);
  set_checked("chkeuro", bmon2 == 2);
  set_checked("Chkmo", bmon2 == 3);
}

FrmDaPConsXX* TbrPrint::query_form() const {
  return dynamic_cast<FrmDaPConsXX*>(app.active_form());
}

void TbrPrint::press(std::string_view button) {
  if (FrmDaPConsXX* form = query_form()) {
    // A name that the form lacks, or that belongs to a control other than a button, leads to no
    // click.
    if (auto* pressed = dynamic_cast<Button*>(form->find(button))) pressed->click();
  }
}

}  // namespace compras::forms
