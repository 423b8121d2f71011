/*
 * Builds the screen on which supplier invoices are typed and registers it as a program. The shared
 * form `f_` supplies the common fields and checks, while the class adds the invoice's captions,
 * terms, buttons and warnings. Fields work on the draft's header and line, which the buttons and
 * dialogs use too. Two settings, read when the screen is constructed, decide whether line totals
 * are typed and what the special button does.
 */
#include "entradas/invoice_screen.h"

#include "context/messages.h"
#include "costing/windows.h"
#include "document/document_form.h"
#include "document/field_dialog.h"
#include "entradas/invoice_rules.h"
#include "entradas/terminal_window.h"
#include "schema/payments.h"
#include "screenkit/jump.h"
#include "screenkit/pickers.h"
#include "screenkit/printing/print_documents.h"

namespace compras::entradas {
namespace {

class InvoiceScreen final : public DocumentScreen {
 public:
  explicit InvoiceScreen(Session& session)
      : DocumentScreen(session, invoice_rules(),
                       {.listing = "ENT_LIS",
                        .supplier_missing = "INTRODUZCA CODIGO DE PROVEEDOR",
                        .kit_refused = "NO SE PUEDE COMPRAR UN ARTICULO QUE ES UN KIT"}) {
    // `installation_` belongs to this class, so it has its value only after the base is
    // constructed. That is why this is set in the body and not passed to `DocumentScreen`.
    draft.typed_totals = installation_ == "FENDA";
  }

  void run() { run_screen(*this, f_, layout()); }

 private:
  // The names in `withholdings_order` repeat those given to `f_.term`, so a field renamed in one
  // place has to be renamed in the other.
  DocumentLayout layout() {
    // Series and number share one picker, which gets the key on screen.
    const auto pick = [this] { return sel_ent(s, h_.key()); };
    return {
        .title = "FACTURAS DE PROVEEDOR",
        .help = "entradas",
        .number_caption = "Nº FACT.:",
        .serie = f_.serie("Número de serie de la factura", pick),
        .numero = f_.numero("Nº de factura dentro de la serie indicada. Déjelo en blanco si desea "
                            "que el ordenador le proporcione el nº.",
                            pick),
        .links = {"(Albarán):",
                  shown_number("albaran", h_.albaran,
                               "Nº de albarán al que corresponde la factura."),
                  "(Pedido):",
                  shown_number("pedido", h_.pedido, "Nº de pedido al que corresponde la factura.")},
        .cnombre = f_.cnombre("Nombre del proveedor. Para seleccionar a traves de él"),
        .refer = f_.refer("Indique el nº de referencia que le proporciona el proveedor"),
        .fecha = f_.fecha("Fecha de la factura"),
        .currency_caption = "Div:",
        .cambio = f_.cambio(),
        .surcharge_caption = "Rec.:",
        .withholdings = {"% Irpf:",
                         f_.term("retencion", h_.retencion, "999.99",
                                 "Porcentaje de retencion por IRPF a aplicar"),
                         "C.Irpf:",
                         f_.term("claveret", h_.claveret, "@!T X",
                                 "Clave de percepción (según normativa)"),
                         "Ret final:",
                         f_.term("rec_fin", h_.rec_fin, "999.999",
                                 "Porcentaje de retencion a aplicar al total de la factura")},
        .withholdings_order = {"retencion", "claveret", "rec_fin"},
        .linea = f_.linea("Posición dentro de la factura. Dejela en blanco para una línea nueva"),
        .cantidad = f_.cantidad(kQuantityPicture, "Cantidad de artículos facturados"),
        .almacen = f_.almacen("Almacén destino del material"),
        .a_pre_s = price(),
        .dto = unless_totals_are_typed(f_.amount(
            "dto", draft.line.dto, "999.99", "Descuento a aplicar al artículo para la factura")),
        .a_tot_l = line_total(),
        .descripcio = f_.descripcio("Descripción del artículo en la factura"),
        .open_file = [this](auto program, const Values& code) { salto(s, *this, program, code); },
        .document_name = "Factura de proveedor",
        .buttons = buttons(),
    };
  }

  ui::Field price() {
    ui::Field field = f_.amount("a_pre_s", draft.line.a_pre_s, "9999999999.9999",
                                "Precio sin descuento del artículo facturado");
    // The form's own condition is copied to `enter` before `when` is replaced, so both apply. The
    // warehouse is checked only if the form lets the field be entered.
    field.when = [this, enter = field.when] {
      return enter() && f_.check_warehouse("ALMACEN INEXISTENTE");
    };
    return unless_totals_are_typed(field);
  }

  // Where the total is typed, price and discount are closed, so that the user does not give the
  // same amount in two ways.
  ui::Field unless_totals_are_typed(ui::Field field) const {
    field.enabled = !draft.typed_totals;
    return field;
  }

  ui::Item line_total() {
    const Picture picture = kLineTotalPicture;
    // A calculated total is only shown; a typed one is a field. Both use the same picture, and so
    // the same number of places.
    if (!draft.typed_totals) return ui::Output{"a_tot_l", draft.line.a_tot_l, picture};
    return f_.amount("a_tot_l", draft.line.a_tot_l, picture, "Importe total de la línea");
  }

  std::vector<ui::Button> buttons() {
    ui::Button special = f_.button("E\\<special", "Botón especial", [this] { run_special(); });
    // `run_special` tests the same three conditions, so a new case has to be added in both places
    // or the button stays disabled for it.
    special.enabled = installation_ == "TOLVIN" || installation_ == "GRANIVOS" || moduloes_;
    return {
        f_.button("T\\<otales", "Para ver el desglose de la factura", [this] { f_.show_totals(); }),
        f_.button("E\\<xist", "Ver las existencias del artículo actual",
                  [this] { f_.show_stock(); }),
        f_.button("\\<Deudas ", "Para ir al fichero de deudas de proveedor",
                  [this] {
                    if (f_.may_consult()) salto(s, *this, "DEUDA2", {h_.serie, h_.numero});
                  }),
        f_.button("Im\\<primir", "Imprime la factura actual",
                  [this] { f_.print([this] { imp_ent(s, h_.serie, h_.numero); }); }),
        f_.button("\\<Ult compra", "Para mostrar el ultimo precio de compra",
                  [this] { f_.show_last_purchases(); }),
        f_.button("\\<Importacion", "Para ver el desglose de la factura",
                  [this] {
                    // Comes before `importa`, which works from the header as `calcula2` leaves it.
                    draft.calcula2();
                    importa(s, h_);
                  }),
        f_.button("\\<Copiar art.", "Para acceder al fichero de artículos",
                  [this] { f_.jump_with_article("crea_art"); }),
        special,
    };
  }

  // The tests are independent, not alternatives: TOLVIN with `MODULOES` on runs the import and
  // then asks for the supply date.
  void run_special() {
    if (installation_ == "GRANIVOS") pgrani();
    if (installation_ == "TOLVIN") import_from_terminal();
    if (moduloes_) torlen1();
  }

  // Asks for the invoice's purchase account, which the picture limits to 15 characters.
  void pgrani() {
    field_dialog(s, "Cuenta contable compras", "Cuenta de compras:",
                 {"cuenta_c", h_.cuenta_c, Picture::text(15), "Cuenta contable para la factura"});
  }

  // The supply date may stay blank; as the status line says, due dates then count from the
  // invoice's date.
  void torlen1() {
    field_dialog(s, "Fecha para calcular el vencimiento", "Fecha de suministro:",
                 {"fecha_ef", h_.fecha_ef, "@DE",
                  "Fecha de suministro (dejar en blanco para que el vto se calcula a partir dela "
                  "f. fra)"});
  }

  // The import gets only the key and opens the stored invoice by it, so the header has to be found
  // in the books first. A header that is only typed is refused with the message.
  void import_from_terminal() {
    if (draft.buscar() != Lookup::found) return f_error(s, kHeaderNeeded);
    if (!g_cambiar() || !tolvin2(s, h_.key())) return;
    // The import writes lines and totals through its own writer, so until this call the draft
    // still holds the invoice from before it.
    show_again();
    modo_especial();
    g_cambiar();
  }

  // Collects the messages with `mete_err` and shows them together at the end, without waiting for
  // the user.
  void warn_about_document() override {
    using schema::lindeu2;
    using schema::pagos;
    if (h_.enlazada == "S") mete_err(s, "La factura esta enlazada con contabilidad");
    if (h_.albaran != 0) mete_err(s, "La factura se corresponde con albaran");
    // When the debt cannot be fetched, the warnings that depend on it are left out instead of
    // being based on old local rows.
    if (fetch_debt(s, h_.key())) {
      // Counts only due dates that were not made automatically and are received or returned. A
      // manual one still open gives no warning, nor does an automatic one.
      if (s.db.exists(lindeu2, of_document(s, lindeu2, h_.key()) && lindeu2.automatico != "S" &&
                                   (lindeu2.recibido == "S" || lindeu2.devuelto == "S"))) {
        mete_err(s, "Hay vencimientos recibidos o devueltos");
      }
      // Payments made automatically are passed over here too.
      if (s.db.exists(pagos, payments_of(s, h_.key()) && pagos.automatico != "S")) {
        mete_err(s, "Hay pagos de esta factura");
      }
    }
    show_findings(s, Wait::no);
  }

  // Read once for each screen, so a changed setting is seen the next time the program is entered.
  const std::string installation_ = leecfg(s, "DVCLIENTE");
  const bool moduloes_ = leecfg(s, "MODULOES") == "SI";
  const DocumentFields f_{*this};
  // A reference, not a copy: what changes through `h_` changes the draft.
  Header& h_ = draft.header;
};

}  // namespace

void add_invoice_programs(Programs& programs) {
  programs.add(
      {"entradas", "\\<Compras", "\\<Facturas de proveedor", [](Session& s, const Values&) {
         // The screen is a temporary that lasts as long as `run`, so each entry starts with a new
         // draft. Without the right to enter, the program answers the same empty values.
         if (may_enter(s, "ENTRADAS")) InvoiceScreen(s).run();
         return Values{};
       }});
}

}  // namespace compras::entradas
