/*
 * Builds the window that both document screens share and runs it. `run_screen` stacks the header
 * panel, the line panel and a row of buttons, each mixing fields made by `DocumentFields` with
 * what the screen brings in its `DocumentLayout`. The callbacks hold references to the screen and
 * the layout, so both have to outlive the run. The tab order is a separate list of names, which
 * must agree with the names that the fields, triggers and buttons carry in the panels.
 */
#include "document/document_form.h"

#include "document/document_toolbar.h"
#include "screenkit/screen_menu.h"

namespace compras {
namespace {

using ui::captioned;
using ui::Output;
using ui::Row;

// The button comes by value, so the result of `f.button` can be named and passed on in one
// expression. `tab_order` finds the "$" buttons by the names given here.
ui::Button named(std::string name, ui::Button button) {
  button.name = std::move(name);
  return button;
}

ui::Item header_panel(DocumentScreen& screen, const DocumentFields& f, const DocumentLayout& own) {
  Draft& draft = screen.draft;
  Header& h = draft.header;
  // `h` is itself a reference, so the callback reaches the draft's header even after this function
  // has returned, and it takes the supplier code at the moment of the click. The same holds for
  // `own`, which must therefore still exist then.
  const auto supplier_file =
      named("crear_c", f.button("$", "Para ir al fichero de proveedores",
                                [&] { own.open_file("PROVEEDO", {h.supplier}); }));
  const auto payment_file =
      named("crear_fp", f.button("$", "Para acceder al fichero de formas de pago",
                                 [&] { own.open_file("FPAGO", {h.pago}); }));
  const Picture percent = "999.99";

  // The grid is six cells wide, three pairs of caption and content, and a row with spans has to
  // add up to that: "Dto C.:" is 1 + 5, and "Portes:" is 1 + 3 + 1 + 1. The two empty cells after
  // the payment field keep "Total div:" in the fifth column, under "Cambio:".
  return ui::Group{
      "",
      ui::Grid{
          {own.number_caption, Row{own.serie, own.numero, f.number_trigger(), own.links},
           "REFER.:", own.refer, "FECHA:", own.fecha},
          {"PROV.:",
           Row{f.supplier(), f.supplier_trigger(), supplier_file, own.cnombre,
               Output{"idioma", draft.idioma, "@!T X", "Idioma del proveedor"}},
           own.currency_caption, Row{f.divisa(), f.currency_trigger()}, "Cambio:", own.cambio},
          {"Título:", Row{f.titulo1()},
           "Centro Coste:", Output{"centro", h.centro, Picture::text(10), "Centro de coste"}},
          {"Dto C.:",
           ui::Span{5, Row{f.term("dto_c", h.dto_c, percent, "Descuento comercial"), "Dto PP:",
                           f.term("dto_p", h.dto_p, percent, "Descuento por pronto pago"),
                           own.surcharge_caption,
                           f.term("dto_rec", h.dto_rec, percent,
                                  "Porcentaje de recargo (=descuento negativo)"),
                           own.withholdings}}},
          {"F. Pago:",
           Row{f.pago(), f.payment_trigger(), payment_file,
               Output{.name = "fpnombre", .value = draft.fpnombre, .width = 30, .stretch = true}},
           {},
           {},
           "Total div:",
           Output{"a_total", h.a_total, "999999999.9999"}},
          {"Portes:", ui::Span{3, Row{f.a_rec(0), f.a_rec(1), f.a_rec(2), f.a_rec(3)}},
           "Total .....:",
           Output{.name = "total", .value = h.total, .picture = "9999999999.99", .strong = true}},
      }};
}

ui::Item line_panel(DocumentScreen& screen, const DocumentFields& f, const DocumentLayout& own) {
  const Session& s = screen.s;
  const Line& line = screen.draft.line;
  const auto article_file =
      named("crear_ar", f.button("$", "Para acceder al fichero de artículos", [&] {
        own.open_file("ARTICULO", {line.raiz, line.talla, line.color});
      }));

  // The captions of `talla` and `color` are functions, which read the session's own words for them
  // when called, while the other captions are fixed text.
  return ui::Group{
      "LINEAS",
      ui::Column{
          Row{captioned("Línea", own.linea), captioned("Artículo", Row{f.raiz(), article_file}),
              captioned([&] { return s.sys_talla; }, f.talla()),
              captioned([&] { return s.sys_color; }, f.color()), f.article_trigger(),
              captioned("Cantidad", own.cantidad), captioned("Alm.", own.almacen),
              ui::Trigger{"invalmacen", own.after_almacen}, captioned("Precio", own.a_pre_s),
              captioned("Dto", own.dto), captioned("Total", own.a_tot_l), f.save_trigger()},
          Row{own.descripcio, captioned("Kilos", Output{"kilos", line.kilos, "99999.9999"}),
              captioned("Vigencia:", Output{"vigencia", screen.draft.vigencia, Picture::text(20)})},
          f.lines(),
      }};
}

ui::Item button_row(DocumentScreen& screen, const DocumentFields& f, const DocumentLayout& own) {
  Row row;
  // The layout is const, so its buttons are copied into the row. The stretch then separates them
  // from the two project buttons, which differ in the last argument: true assigns to the header,
  // false to the line.
  row.items.assign(own.buttons.begin(), own.buttons.end());
  row.items.insert(
      row.items.end(),
      {ui::Stretch{},
       named("bcccabecera",
             f.button("P\\<royecto", "Para asignar proyecto (centro de coste) a la cabecera",
                      [&] { screen.assign_project(own.document_name, true); })),
       named("bcclinea",
             f.button("Proyec\\<to", "Para asignar proyecto (centro de coste) a la línea",
                      [&] { screen.assign_project(own.document_name, false); }))});
  return row;
}

// The supplier's field is named after its column, which depends on the kind of document, so its
// name is asked for instead of written out.
std::vector<std::string> tab_order(const DocumentScreen& screen, const DocumentLayout& own) {
  std::vector<std::string> order{"serie",     "numero", "invnumero", screen.supplier_field(),
                                 "invprove",  "refer",  "fecha",     "divisa",
                                 "invdivisa", "cambio", "titulo1",   "dto_c",
                                 "dto_p",     "dto_rec"};
  // The withholdings follow `dto_rec` here because they also follow it in the header panel; a
  // layout that adds fields to `withholdings` names them in `withholdings_order`.
  order.insert(order.end(), own.withholdings_order.begin(), own.withholdings_order.end());
  // The "$" buttons stand beside their fields in the window but come last in this list, so that
  // going through the fields does not stop at them.
  order.insert(
      order.end(),
      {"pago",    "invpago", "a_rec1",     "a_rec2",   "a_rec3",   "a_rec4",     "linea",   "raiz",
       "talla",   "color",   "invarti",    "cantidad", "almacen",  "invalmacen", "a_pre_s", "dto",
       "a_tot_l", "zz",      "descripcio", "crear_c",  "crear_fp", "crear_ar"});
  return order;
}

}  // namespace

void run_screen(DocumentScreen& screen, const DocumentFields& fields,
                const DocumentLayout& layout) {
  // Each panel is built once, before the window opens; later changes reach the callbacks through
  // the references they hold.
  screen.window.run({
      .title = layout.title,
      .frame = ui::Frame::screen,
      .toolbar = document_toolbar(screen),
      .body = ui::Column{header_panel(screen, fields, layout), line_panel(screen, fields, layout),
                         button_row(screen, fields, layout)},
      .tab_order = tab_order(screen, layout),
      .keys = pontecla(screen),
      .menu = bmenu(screen.s, screen),
      .help = layout.help,
  });
}

ui::Output shown_number(std::string name, const Int& number, std::string status) {
  return {std::move(name), number, "9999999999", std::move(status)};
}

}  // namespace compras
