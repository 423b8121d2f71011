/*
 * Lists the buttons and indicators of a document screen and binds them to its methods and state.
 * The items keep references to the screen and its session and use them when they are pressed or
 * drawn, so the screen must outlive them. User rights are read once, while the list is built,
 * whereas the lights and the list button ask the screen again through a function.
 */
#include "document/document_toolbar.h"

#include "platform/ui/desktop.h"

namespace compras {

ui::Items document_toolbar(DocumentScreen& screen) {
  using S = DocumentScreen;
  const Session& s = screen.s;
  // A reference, not a copy: the currency lambdas read it long after this function has returned,
  // and so follow a change of currency.
  const bool& en_euro = screen.draft.header.en_euro;
  // `enabled` takes a fixed value or a function. `action` is captured by value because the
  // parameter is gone when the button is pressed.
  const auto tool = [&](const char* picture, const char* status, void (S::*action)(),
                        ui::Flag enabled = true) {
    return ui::Button{.picture = picture,
                      .status = status,
                      .action = [&screen, action] { (screen.*action)(); },
                      .enabled = std::move(enabled)};
  };
  // The enumerator is the index into `screen.attached`, so the order of `Attachment` and that of
  // the array must agree.
  const auto mark = [&](const char* name, Attachment which) {
    return ui::Indicator{.name = name, .picture = "hay.bmp", .lit = [&screen, which] {
                           return screen.attached[static_cast<std::size_t>(which)];
                         }};
  };
  // Both currency indicators share this text, and their conditions are opposites, so one of them
  // is lit at a time.
  const ui::Text currency = [&] { return en_euro ? "Documento en euros" : "Documento en pesetas"; };

  // Saving needs both rights here, though `may_save` asks for one of them: the button cannot tell
  // beforehand whether the document is stored.
  return {
      tool("salir97.bmp", "Para salir del programa", &S::g_salir),
      ui::Separator{},
      tool("pri97.bmp", "Primera ficha", &S::p_primer),
      tool("ant97.bmp", "Ficha anterior", &S::p_ant),
      tool("lista97.bmp", "Para seleccionar un código", &S::p_lista,
           [&] { return screen.lista != nullptr; }),
      tool("disco97.bmp", "Para salvar la ficha", &S::p_salvar, s.der_altas && s.der_modifica),
      tool("sig97.bmp", "Ficha siguiente", &S::p_sig),
      tool("ult97.bmp", "Ultima ficha", &S::p_ulti),
      ui::Separator{},
      tool("impres97.bmp", "Para obtener listados o impresiones", &S::p_listado, s.der_consulta),
      tool("limpia97.bmp", "Para limpiar la pantalla (empezar una nueva operación)", &S::g_limpiar),
      tool("goma97.bmp", "Para borrar la ficha (Eliminarla de la base de datos", &S::p_borrar,
           s.der_bajas),
      tool("empres97.bmp", "Para cambiar la empresa actual", &S::g_camb_emp),
      ui::Separator{},
      tool("cmon.bmp", "Pulse este boton para cambiar la valoracion de los importes (pta/euros)",
           &S::p_cmon),
      ui::Indicator{"pta", "pta.bmp", currency, [&] { return !en_euro; }, 22},
      ui::Indicator{"euro", "euro.bmp", currency, [&] { return en_euro; }, 22},
      ui::Separator{},
      tool("boli97.bmp", "Para adjuntar o ver un comentario", &S::p_memo),
      mark("bhaymemo", Attachment::memo),
      tool("camara97.bmp", "Para adjuntar o ver una imagen", &S::p_foto),
      mark("bhayfoto", Attachment::foto),
      tool("sonido97.bmp", "Para adjuntar o ver un sonido", &S::p_sonido),
      mark("bhaysonido", Attachment::sonido),
      ui::Separator{},
      ui::Button{.picture = "help97.bmp",
                 .status = "Ayuda del proceso",
                 .action = [&s] { s.desktop->press("Alt+F1"); }},
  };
}

}  // namespace compras
