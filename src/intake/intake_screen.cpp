/*
 * Registers the two intake programs and shows the screen that they share, which asks for the name
 * of a table. Running a program calls show_intake with its kind; that checks the user's right,
 * adds the help text and runs the window. Its button calls ejecuta, which takes the table in
 * behind a progress display and then reports either the refusal or the new numbers and any
 * findings.
 */
#include "intake/intake_screen.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "intake/intake_run.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window.h"
#include "session/program_start.h"

namespace compras {
namespace {

constexpr const char* kHelpTopic = "TRASPASO DE FACTURAS DE CLIENTE A CONTABILIDAD ORBEL";
constexpr const char* kHelpText = R"(
Convierte una tabla DBF de líneas de factura en facturas de la empresa actual, numeradas a
continuación de la última de su serie, con sus totales y sus vencimientos. Los clientes, proveedores
y artículos que no existan se dan de alta.

Deje la tabla en la carpeta de datos y escriba su nombre, con o sin «.dbf». Se incorpora entera o,
si tiene algún error, no se incorpora nada. Incorporarla dos veces duplica sus facturas.

Cada fila es una línea. Las filas seguidas con el mismo número y el mismo cliente o proveedor forman
una factura, de 9999 líneas como mucho y toda en la misma moneda.

| Columna | Tipo | Contenido |
|---|---|---|
| num_fact | texto | Número de la factura en origen |
| cod_client o cod_provee | texto | Cliente o proveedor |
| cod_f_pago | texto | Su forma de pago, si hay que darlo de alta |
| fec_fact | fecha | Fecha de la factura |
| euros | lógica | Importes en euros; si no, en pesetas |
| cod_cte_ed | texto | Título de la factura |
| cod_articu | texto | Código del artículo |
| articulo | texto | Descripción |
| tipo_iva | numérica | Su tipo de IVA, de 1 a 4, si hay que darlo de alta |
| precio | numérica | Precio unitario antes del descuento |
| dto_venta o dto_compra | numérica | Descuento, en tanto por ciento |
| cantidad | numérica | Cantidad |
| albaran | texto | Número de albarán |
)";

IntakeResult run_showing_progress(Session& s, const IntakeKind& kind, std::string_view fichero) {
  // Lives until this function returns. That is why the run has a function of its own: the progress
  // display is over before ejecuta shows a message.
  const Working working(s, "Incorporando facturas");
  return run_intake(s, kind, fichero,
                    [&](Int done, Int total) { s.desktop->show_progress(done, total); });
}

void ejecuta(Session& s, const IntakeKind& kind, std::string_view fichero) {
  const IntakeResult result = run_showing_progress(s, kind, fichero);
  // A refusal means that no invoice was written, so first and last hold no numbers worth showing.
  if (!result.refusal.empty()) return f_error(s, result.refusal);
  f_error(s, fmt::format("SE HAN INCORPORADO LAS FACTURAS QUE VAN DESDE EL NÚMERO {:>10} HASTA EL "
                         "NÚMERO {:>10}",
                         result.first, result.last));
  if (!result.findings.empty()) f_error(s, result.findings);
}

ui::Items toolbar(Session& s, ui::Window& window) {
  const auto help = [&s, &window] {
    // Both captures are references, so the toolbar must not be used after the window or the
    // session is gone.
    window.focus("fichero");
    ui::show_help(*s.desktop, kHelpTopic);
  };
  // No field of this screen has a list to choose from.
  return ui::program_toolbar({}, false, help);
}

void show_intake(Session& s, const IntakeKind& kind) {
  // Leaves its answer in der_permiso, which the next line reads; the two must stay together.
  segurida(s, kind.rights_code);
  if (!s.der_permiso) return f_error(s, "NO TIENE DERECHO PARA ENTRAR EN EL PROGRAMA");
  s.desktop->add_help({kHelpTopic, "Recepción de facturas", kHelpText});

  // Starts as the kind's usual table name. The button's action refers to this string and reads it
  // when pressed, so it has to outlive the window's run.
  std::string fichero(kind.default_table);
  const ui::Field field{.name = "fichero",
                        .value = fichero,
                        .picture = "@T XXXXXXXXXXXXXXXXXXXX",
                        .status = "FICHERO A INCORPORAR",
                        .width = 30,
                        .stretch = true};
  ui::Button ok = ui::ok_button("Indique conformidad a la recepción");
  ok.action = [&] { ejecuta(s, kind, fichero); };

  ui::Window window(*s.desktop);
  window.run({.title = kind.title,
              .toolbar = toolbar(s, window),
              .body = ui::Column{ui::Row{"Fichero :", field}, ui::Row{ui::Stretch{}, ok}},
              .help = kHelpTopic});
}

}  // namespace

void add_intake_programs(Programs& programs) {
  // The program's function copies the pointer, not the loop variable, and runs long after this
  // loop has ended. It therefore needs kinds that outlive it, as the static one in supplier_intake
  // does.
  for (const IntakeKind* kind : {&client_intake(), &supplier_intake()}) {
    programs.add({.name = std::string(kind->program),
                  .menu = "\\<Utilidades",
                  .caption = std::string(kind->menu_caption),
                  .run = [kind](Session& s, const Values&) {
                    show_intake(s, *kind);
                    return Values{};
                  }});
  }
}

}  // namespace compras
