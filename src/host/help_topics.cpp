/*
 * Keeps the help texts of the document screens as Markdown constants and hands them to the
 * desktop, each with a key and a title.
 */
#include "host/help_topics.h"

namespace compras {
namespace {

// The text is a raw string, so its line breaks and indents count. Three spaces keep a continued
// line within its numbered step, and the unindented paragraph after the blank line ends the list.
// These steps tell of the screen's own keys and questions, so a change there has to be made here
// too.
constexpr const char* kInvoices = R"(
1. Deje el **número** en 0 y pulse Intro para una factura nueva, o escriba el de una guardada para
   verla. La nueva muestra 0 hasta que se guarda su primera línea, y entonces toma su número.
2. Escriba el código del **proveedor**: trae su forma de pago, sus descuentos y su divisa.
3. Avance con Tab o Intro hasta las líneas. Con **Línea** en 0, Intro empieza una nueva.
4. Escriba artículo, cantidad, almacén, precio y descuento. Intro en el descuento pregunta
   «¿Salvar esta línea?», e Intro (Sí) la guarda.
5. **Mayús+F5** termina la factura y empieza otra; **Esc** la termina y sale.

Al terminarla se actualizan las existencias, las estadísticas de compra y los vencimientos.
**Totales** (Alt+O) muestra el desglose del IVA e **Imprimir** (Alt+P) la imprime. En la
cabecera, **Ctrl+F2** pregunta si se borra: la respuesta propuesta es No, y **S** la borra.
Los botones **$** abren la ficha del proveedor, de la forma de pago o del artículo.
)";

// The blank line sets the list apart from the paragraph above it.
constexpr const char* kNotes = R"(
Un albarán se escribe igual que una factura. Al terminarlo, el material entra en el almacén, y su
importe cuenta en el riesgo del proveedor hasta que se factura.

- Tras guardar la línea de un artículo con **lotes** o **números de serie** se piden estos.
- **->Factura** convierte en facturas los albaranes pendientes del proveedor.
)";

// The row of dashes makes the row above it the heading. Each row needs its two cells, and a bare
// bar inside a cell would split it. Mayús+F5, Ctrl+F2 and Esc are also explained in `kInvoices`,
// so both must agree.
constexpr const char* kKeys = R"(
| Tecla | Acción |
|---|---|
| Tab, Intro | Campo siguiente (Mayús+Tab: anterior) |
| F2 | Guardar la cabecera o la línea |
| Ctrl+F2 | Borrar el documento o la línea |
| F3 | Listados |
| F4 | Elegir de una lista el código del campo |
| F5, Mayús+F5 | Línea nueva, documento nuevo |
| F9 | Cambiar de empresa |
| F11, F12 | Documento anterior y siguiente, por el campo en que se esté |
| Ctrl+F11, Ctrl+F12 | Primer y último documento |
| Ctrl+E | Pasar el documento a euros o a pesetas |
| Ctrl+N, Ctrl+I, Ctrl+S | Comentario, imagen y sonido adjuntos |
| Esc | Salir |
)";

}  // namespace

// The keys have a topic of their own since they serve invoices and delivery notes alike.
void add_help_topics(ui::Desktop& desktop) {
  desktop.add_help({"entradas", "Facturas de proveedor", kInvoices});
  desktop.add_help({"albpro", "Albaranes de proveedor", kNotes});
  desktop.add_help({"teclas", "Teclas de facturas y albaranes", kKeys});
}

}  // namespace compras
