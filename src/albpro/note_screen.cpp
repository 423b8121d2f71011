/*
 * Puts supplier delivery notes on the shared document screen. `add_note_programs` registers the
 * program "albpro", which checks the right to enter, builds a `NoteScreen` and runs it. `layout`
 * describes the screen to `run_screen`; its fields are bound to the draft's header and line, so
 * typing changes the draft directly. The overrides `l_dp_salvar` and `l_dp_borrar` pass a line on
 * to the auxiliary card, the lots or `PON_NS`. The installation's name, read from the
 * configuration, switches some of these steps on.
 */
#include "albpro/note_screen.h"

#include "albpro/lot_window.h"
#include "albpro/note_rules.h"
#include "context/messages.h"
#include "costing/windows.h"
#include "document/document_form.h"
#include "document/field_dialog.h"
#include "schema/articles.h"
#include "screenkit/jump.h"
#include "screenkit/pickers.h"
#include "screenkit/printing/print_documents.h"
#include "session/lookups.h"

namespace compras::albpro {
namespace {

using schema::articulo;

// The callbacks it hands out capture `this`, so the screen must outlive the layout that holds
// them.
class NoteScreen final : public DocumentScreen {
 public:
  // The base is initialised first, so its options must read the parameter `installation`: the
  // member does not exist yet, and the parameter is moved from only afterwards. Dimensions are
  // listed in the server modes everywhere, and in local mode for "PLUVERA" alone.
  NoteScreen(Session& session, std::string installation)
      : DocumentScreen(
            session, note_rules(),
            {.listing = "ALBP_LIS",
             .supplier_missing = "INTRODUZCA UN CODIGO DE PROVEEDOR",
             .kit_refused = "NO SE PUEDE DAR RECEPCION A UN ARTICULO QUE ES UN KIT",
             .listed = {.net_price = true,
                        .dimensions = session.server_mode() || installation == "PLUVERA"}}),
        installation_(std::move(installation)) {}

  void run() { run_screen(*this, f_, layout()); }

 private:
  DocumentLayout layout() {
    // Shared by the series and number fields. The key is read when the user picks, not when the
    // layout is built.
    const auto pick = [this] { return sel_albp(s, h_.key()); };
    return {
        .title = "ALBARANES DE PROVEEDORES",
        .help = "albpro",
        .number_caption = "Nº ALBARAN",
        .serie = f_.serie("Número de serie del albarán", pick),
        .numero = f_.numero(
            "Nº de albarán. Déjelo en blanco si desea que el ordenador le proporcione el nº.",
            pick),
        .links = {"(Pedido):", shown_number("pedido", h_.pedido),
                  "(Factura):", shown_number("factura", h_.factura)},
        .cnombre = f_.cnombre(""),
        .refer =
            f_.refer("Indique el nº de referencia que le proporciona el proveedor (s/nº albaran)"),
        .fecha = date(),
        .currency_caption = "Div.",
        .cambio = rate(),
        .surcharge_caption = "Recargo:",
        .withholdings = {"Irpf:",
                         f_.term("retencion", h_.retencion, "999.99",
                                 "Porcentaje de retencion por IRPF"),
                         "C. Irpf:",
                         f_.term("claveret", h_.claveret, "@! X",
                                 "Clave de percepción (según normativa)")},
        .withholdings_order = {"retencion", "claveret"},
        .linea = f_.linea("Posición dentro del albarán. Dejela en blanco para una línea nueva"),
        .cantidad = quantity(),
        .almacen = f_.almacen("Almacén  a donde va el material"),
        .after_almacen = [this] { f_.check_warehouse("INDIQUE UN ALMACEN VALIDO"); },
        .a_pre_s = f_.amount("a_pre_s", line_.a_pre_s, "9999999999.9999",
                             "Precio sin descuento del artículo para el albarán"),
        .dto = f_.amount("dto", line_.dto, "999.99",
                         "Descuento a aplicar al artículo para el albarán"),
        .a_tot_l = ui::Output{"a_tot_l", line_.a_tot_l, "9999999999.9999"},
        .descripcio = f_.descripcio("Descripción del artículo en el albarán"),
        .open_file =
            [this](auto program, const Values& code) {
              with_books_posted([&] { salto(s, *this, program, code); });
            },
        .document_name = "Albarán de proveedor",
        .buttons = buttons(),
    };
  }

  /// Until a note is stored, its rate follows its date.
  void follow_date() {
    // Only a definite `missing` counts as a new note. A search that `failed` takes the same branch
    // as a stored note, because the note may well exist.
    draft.buscar() == Lookup::missing ? draft.fetch_rate() : draft.complete_rate();
  }

  ui::Field date() {
    ui::Field field = f_.fecha("Fecha del albarán");
    field.valid = [this] { follow_date(); };
    return field;
  }

  // The field's own `when` is copied into the capture before being replaced. The rate is brought
  // up to date first, then the original condition still decides the result.
  ui::Field rate() {
    ui::Field field = f_.cambio();
    field.when = [this, enter = field.when] {
      follow_date();
      return enter();
    };
    return field;
  }

  // Extends the field's own validation instead of replacing it: `accept` runs first, so the
  // counter is asked for after the quantity has been dealt with.
  ui::Field quantity() {
    ui::Field field = f_.cantidad("9999999.9999", "Cantidad de artículos de la línea del albarán");
    field.valid = [this, accept = field.valid] {
      accept();
      ajusta_zorv();
    };
    return field;
  }

  // Asks for the counter of a line, in two installations and only for articles flagged `contador`.
  // The installation is tested first, which spares the others an article lookup at each quantity.
  // The dialog edits `line_.centrada` in place.
  void ajusta_zorv() {
    if (installation_ != "ZORVAN" && installation_ != "KELDRA") return;
    if (!article_of(line_)[articulo.contador]) return;
    field_dialog(s, "CONTADOR DE TALONES", "Contador:", {"centrada", line_.centrada, "9999999999"});
  }

  std::vector<ui::Button> buttons() {
    ui::Button more = f_.button("+", "", [this] { torlen_p(); });
    more.name = "mas";
    // Read once, when the layout is built. The comparison is exact: "SI" enables the button, "si"
    // leaves it disabled.
    more.enabled = leecfg(s, "MODULOES") == "SI";
    return {
        f_.button("T\\<otales", "Para ver el desglose del total", [this] { f_.show_totals(); }),
        f_.button("->\\<Factura", "Para hacer una factura a partir del albarán",
                  [this] {
                    // Invoicing a note writes the invoice's number into it.
                    if (!may_change() || !salto(s, *this, "ENTALBM", {h_.supplier})) return;
                    // Reached only when the change is allowed and `salto` returns true; otherwise
                    // the screen stays as it was.
                    modo_especial();
                    show_again();
                  }),
        f_.button("E\\<xist", "Ver las existencias del artículo actual",
                  [this] { f_.show_stock(); }),
        f_.button("Im\\<primir", "Para imprimir el albaran actual",
                  [this] { f_.print([this] { imp_albp(s, h_.serie, h_.numero); }); }),
        f_.button("\\<Ult compra", "Para mostrar el ultimo precio de compra",
                  [this] {
                    if (f_.may_consult()) with_books_posted([this] { f_.show_last_purchases(); });
                  }),
        f_.button("\\<Importación", "Pulse aquí para introducir los datos de la importación",
                  [this] {
                    // `importa` receives the draft's header itself, so `calcula2` must come after
                    // it to work with the costs just entered.
                    importa(s, h_);
                    draft.calcula2();
                  }),
        f_.button("\\<Cop. art.", "Para acceder al fichero de artículos",
                  [this] { f_.jump_with_article("crea_art"); }),
        more,
    };
  }

  // Edits the header in place; `edited_columns` includes `w0cargad` for notes only.
  void torlen_p() {
    field_dialog(s, "Datos economicos", "Cargador:",
                 {"w0cargad", h_.w0cargad, schema::albpro.w0cargad.picture(), "Cargador"});
  }

  // Two independent steps: the auxiliary card, where the article has one, and then the tracking of
  // its units. An article tracked by lot goes to `pon_lot`, one with any other tracking to
  // `PON_NS`, and an untracked one to neither.
  void l_dp_salvar() override {
    // A copy, so that all the steps below speak of the same line even if a program started here
    // changes the draft.
    const Line line = line_;
    // Taken by value now: the article cursor is shared, and the programs run below may move it
    // before the type is tested.
    const Int tipo_prod = article_of(line)[articulo.tipo_prod];
    if (has_auxiliary_card(line)) {
      run_program(s, "galde_x", galde_arguments(h_, line, line.cantidad));
      if (confirma(s, "¿Ir a la ficha auxiliar de articulo?")) {
        salto(s, *this, "galde_x1", {line.raiz, line.talla, line.color});
      }
    }
    if (tipo_prod == kTrackedByLot) {
      pon_lot(s, {{kSupplierNote, h_.key(), line.linea}, line.article(), line.cantidad, h_.fecha});
    } else if (tipo_prod != kUntracked) {
      salto(s, *this, "PON_NS",
            {kSupplierNote, h_.serie, h_.numero, line.linea, line.raiz, line.talla, line.color,
             line.cantidad, h_.fecha});
    }
  }

  // Works from the note and line it is given, not from the draft. It sends quantity 0 and a tenth
  // argument, `false`, where saving sends nine arguments with the line's quantity.
  void l_dp_borrar(const Header& note, const Line& line) override {
    if (!has_auxiliary_card(line)) return;
    Values arguments = galde_arguments(note, line, 0);
    arguments.emplace_back(false);
    run_program(s, "galde_x", arguments);
  }

  // Outside "GALDE" the first test settles it and no article is looked up.
  bool has_auxiliary_card(const Line& line) {
    return installation_ == "GALDE" && article_of(line)[articulo.fich_adic];
  }

  // `galde_x` takes these by position, so their order must not change.
  static Values galde_arguments(const Header& note, const Line& line, const Decimal& cantidad) {
    return {line.raiz,   line.talla, line.color, "AP",    note.serie,
            note.numero, line.linea, note.fecha, cantidad};
  }

  // Returns the session's shared cursor, not a copy: the next lookup of another article changes
  // what the reference shows. Read what you need from it at once.
  const Cursor& article_of(const Line& line) {
    ok_art(s, line.article());
    return s.cursor(articulo);
  }

  const std::string installation_;
  const DocumentFields f_{*this};
  // Aliases into the base's draft, which is constructed before them.
  Header& h_ = draft.header;
  Line& line_ = draft.line;
};

}  // namespace

void add_note_programs(Programs& programs) {
  programs.add({"albpro", "\\<Compras", "\\<Albaranes de proveedor", [](Session& s, const Values&) {
                  // The temporary screen lives until `run` has returned, which keeps its callbacks
                  // valid throughout.
                  if (may_enter(s, "ALBPRO")) NoteScreen(s, leecfg(s, "DVCLIENTE")).run();
                  return Values{};
                }});
}

}  // namespace compras::albpro
