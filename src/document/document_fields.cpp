/*
 * Builds the fields, triggers, lists and buttons that document screens put together, bound to the
 * header and line of the screen's draft. Entering a field runs a rule that tells the screen which
 * part is being worked on, which search order applies and which pick list to offer. Leaving a
 * field, or firing a trigger, checks codes and has the draft work out dependent values. The
 * returned objects hold references and lambdas that capture `this`, so the `DocumentFields` and
 * its screen must outlive them.
 */
#include "document/document_fields.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "context/suite.h"
#include "costing/windows.h"
#include "screenkit/jump.h"
#include "screenkit/pickers.h"
#include "screenkit/stock_enquiry.h"
#include "session/lookups.h"

namespace compras {

// `header_` and `line_` are aliases into the draft, so what is typed in a field changes the draft
// directly.
DocumentFields::DocumentFields(DocumentScreen& screen)
    : screen_(screen),
      s_(screen.s),
      draft_(screen.draft),
      header_(draft_.header),
      line_(draft_.line) {}

// Sets all three values on each entry, so a field without a search order or a list clears those of
// the field before it. The picker is copied out, not moved, because the rule runs again at each
// entry.
ui::Rule DocumentFields::in_header(std::optional<SearchOrder> order, ui::Action picker) const {
  return [this, order, picker = std::move(picker)] {
    screen_.en_cabecera = true;
    screen_.indice = order;
    screen_.lista = picker;
  };
}

// Lines have no search order, so the one left by a header field is dropped.
ui::Rule DocumentFields::in_line(ui::Action picker) const {
  return [this, picker = std::move(picker)] {
    screen_.en_cabecera = false;
    screen_.indice.reset();
    screen_.lista = picker;
  };
}

// A list with nothing in it leaves the code as it was typed.
ui::Action DocumentFields::picking(std::string field, std::string& code,
                                   std::function<std::string()> picker, ui::Action then) const {
  // `code` is held by reference and written long after this method has returned, so it must be a
  // member of the draft and not a local. The other arguments are copied. `then` runs even when
  // nothing was picked.
  return [=, this, &code] {
    if (const std::string picked = picker(); !picked.empty()) code = picked;
    if (then) then();
    screen_.window.focus(field);
  };
}

// Both a missing code and a failed lookup send the focus back to the field; only `Lookup::found`
// gives true.
bool DocumentFields::found(Lookup lookup, std::string field) const {
  if (lookup != Lookup::found) screen_.window.focus(std::move(field));
  return lookup == Lookup::found;
}

// Header

ui::Rule DocumentFields::on_number(const std::function<DocumentKey()>& picker) const {
  // The picker is captured by value, since the reference passed in may be gone by the time the
  // user opens the list.
  return in_header(SearchOrder::by_number, [this, picker] {
    screen_.sel_g(picker);
    screen_.window.focus("numero");
  });
}

ui::Field DocumentFields::serie(std::string status,
                                const std::function<DocumentKey()>& picker) const {
  return {"serie", header_.serie, "@!T XX", std::move(status), on_number(picker)};
}

ui::Field DocumentFields::numero(std::string status,
                                 const std::function<DocumentKey()>& picker) const {
  return {.name = "numero",
          .value = header_.numero,
          .picture = "9999999999",
          .status = std::move(status),
          .when = on_number(picker),
          .enabled = [this] { return !screen_.especial; }};
}

ui::Trigger DocumentFields::number_trigger() const {
  return {"invnumero", [this] { screen_.find_typed_document(); }};
}

ui::Field DocumentFields::supplier() const {
  const auto by_code = [this] { return sel_p(s_, header_.supplier, SupplierOrder::by_code); };
  // The field's name comes from the screen, so the focus calls here and in the supplier trigger
  // ask for it instead of naming it outright.
  const std::string& name = screen_.supplier_field();
  return {name, header_.supplier, "@!T XXXXXXXXXX", "Indique el código de proveedor.",
          in_header(SearchOrder::by_supplier,
                    picking(name, header_.supplier, by_code, [this] { draft_.m_cliente(); }))};
}

ui::Trigger DocumentFields::supplier_trigger() const {
  return {"invprove", [this] {
            const Lookup supplier = ok_pro(s_, header_.supplier, "PROVEEDOR NO EXISTENTE");
            found(supplier, screen_.supplier_field());
            // Skipped only when the lookup failed; a code that does not exist still runs
            // `m_cliente`.
            if (supplier != Lookup::failed) draft_.m_cliente();
          }};
}

// The name is a way to find the supplier. It is bound to the draft, not to the header, and its
// list writes the picked code into `header_.supplier`.
ui::Field DocumentFields::cnombre(std::string status) const {
  const auto by_name = [this] { return sel_p(s_, draft_.cnombre, SupplierOrder::by_name); };
  return {.name = "cnombre",
          .value = draft_.cnombre,
          .picture = Picture::text(60),
          .status = std::move(status),
          .when = in_header({}, picking(screen_.supplier_field(), header_.supplier, by_name,
                                        [this] { draft_.m_cliente(); })),
          .valid =
              [this] {
                // Without this exception the focus would be pulled to the supplier's code when the
                // user is on the way to the toolbar.
                if (screen_.window.leaving() == ui::Leaving::for_toolbar) return;
                screen_.window.focus(screen_.supplier_field());
              },
          .width = 30,
          .stretch = true};
}

ui::Field DocumentFields::refer(std::string status) const {
  return {"refer", header_.refer, Picture::text(20), std::move(status),
          in_header(SearchOrder::by_reference)};
}

ui::Field DocumentFields::fecha(std::string status) const {
  return {"fecha", header_.fecha, "@DE", std::move(status),
          [this, enter = in_header(SearchOrder::by_date)] {
            // An empty date becomes today's on entry, and one already given is kept.
            if (header_.fecha.empty()) header_.fecha = Date::today();
            return enter();
          }};
}

ui::Field DocumentFields::divisa() const {
  const auto picker = [this] { return sel_div(s_, header_.divisa); };
  return {"divisa", header_.divisa, "@!T XXXXXXXXXX", "Divisa",
          in_header({}, picking("divisa", header_.divisa, picker))};
}

ui::Trigger DocumentFields::currency_trigger() const {
  return {"invdivisa", [this] {
            // An empty currency is accepted without a lookup and still completes the rate. An
            // unknown one returns the focus to the field and leaves the rate alone.
            if (header_.divisa.empty() ||
                found(ok_div(s_, header_.divisa, "Indique una divisa existente"), "divisa")) {
              draft_.complete_rate();
            }
          }};
}

ui::Field DocumentFields::cambio() const {
  return {"cambio",
          header_.cambio,
          "999999.9999999",
          "Cambio de la divisa al dia de hoy",
          [this, enter = in_header()] {
            draft_.complete_rate();
            return enter();
          },
          [this] {
            // The rate is completed before the totals, so `calcula2` works with the final rate.
            draft_.complete_rate();
            draft_.calcula2();
          }};
}

ui::Field DocumentFields::titulo1() const {
  return {.name = "titulo1",
          .value = header_.titulo1,
          .picture = Picture::text(40),
          .status = "Comentario u observación",
          .when = in_header(),
          .stretch = true};
}

// For header values that enter the totals, which are worked out again on leaving the field.
ui::Field DocumentFields::term(std::string name, ui::Variable value, Picture picture,
                               std::string status) const {
  return {std::move(name),   value,       picture,
          std::move(status), in_header(), [this] { draft_.calcula2(); }};
}

ui::Field DocumentFields::pago() const {
  const auto picker = [this] { return sel_fpag(s_, header_.pago); };
  return {"pago", header_.pago, "@!T XXXX", "Indique el código de la forma de pago",
          in_header({}, picking("pago", header_.pago, picker, [this] { draft_.m_fpago(); }))};
}

ui::Trigger DocumentFields::payment_trigger() const {
  return {"invpago", [this] {
            // Called for its move of the focus; the result is not used, so `m_fpago` runs whatever
            // the lookup says.
            found(ok_fpago(s_, header_.pago, "FORMA DE PAGO INEXISTENTE"), "pago");
            draft_.m_fpago();
          }};
}

// `bracket` counts from 0 and must be below `kBrackets`, while the field's name counts from 1:
// bracket 0 gives `a_rec1` and "primer", bracket 3 gives `a_rec4` and "cuarto".
ui::Field DocumentFields::a_rec(std::size_t bracket) const {
  constexpr const char* kOrdinals[kBrackets] = {"primer", "segundo", "tercer", "cuarto"};
  return term(
      fmt::format("a_rec{}", bracket + 1), header_.a_rec[bracket], "9999999999.99",
      fmt::format("Importe (en pesetas) a añadir a la base imponible del {} tipo de impuesto",
                  kOrdinals[bracket]));
}

// Line

ui::Field DocumentFields::linea(std::string status) const {
  return {"linea", line_.linea, "9999", std::move(status), in_line(), [this] {
            // Leaving for the toolbar does not look the line up, so the line in the draft stays as
            // it is for the button.
            if (screen_.window.leaving() != ui::Leaving::for_toolbar)
              screen_.find_line(line_.linea);
          }};
}

// The parts of the article's code share one list, which replaces the whole key at once. An empty
// `raiz` means that nothing was picked and leaves the line alone. The focus goes to the colour in
// both cases.
ui::Field DocumentFields::article_part(std::string name, std::string& code, Picture picture,
                                       ui::Text status) const {
  return {std::move(name), code, picture, std::move(status), in_line([this] {
            if (const ArticleKey picked = sel_art(s_, line_.article()); !picked.raiz.empty()) {
              line_.set_article(picked);
              draft_.m_arti();
            }
            screen_.window.focus("color");
          })};
}

ui::Field DocumentFields::raiz() const {
  return article_part("raiz", line_.raiz, "@!T XXXXXXXXXXXXXXXX", "Indique el código del artículo");
}

ui::Field DocumentFields::talla() const {
  // The status is a function, so the company's own word for the size is read from the session when
  // the text is asked for. Without such a word the field is disabled.
  ui::Field field = article_part("talla", line_.talla, "@!T XX",
                                 [this] { return "Indique " + s_.sys_talla + " del artículo"; });
  field.enabled = [this] { return !s_.sys_talla.empty(); };
  return field;
}

ui::Field DocumentFields::color() const {
  ui::Field field = article_part("color", line_.color, "@!T XX",
                                 [this] { return "Indique " + s_.sys_color + " del artículo"; });
  field.enabled = [this] { return !s_.sys_color.empty(); };
  return field;
}

ui::Trigger DocumentFields::article_trigger() const {
  return {"invarti", [this] {
            // A copy, so the line keeps what was typed when the article is not found. When it is
            // found, the line takes the key as the lookup left it.
            ArticleKey article = line_.article();
            if (!found(s_.suite->ok_art2(s_, article, "ARTICULO INEXISTENTE"), "raiz")) return;
            line_.set_article(article);
            draft_.m_arti();
            draft_.ajusta_total();
          }};
}

ui::Field DocumentFields::amount(std::string name, Decimal& value, Picture picture,
                                 std::string status) const {
  return {std::move(name),
          value,
          picture,
          std::move(status),
          [this, enter = in_line()] {
            // The total is adjusted on entry as well as on leaving, so the field opens with
            // figures that already agree.
            draft_.ajusta_total();
            return enter();
          },
          [this] { draft_.ajusta_total(); }};
}

ui::Field DocumentFields::cantidad(Picture picture, std::string status) const {
  ui::Field field = amount("cantidad", line_.cantidad, picture, std::move(status));
  // Replaces the rule set by `amount`: the dimensions are settled first, so that the total is
  // adjusted with their final values.
  field.valid = [this] {
    ajusta_unidades();
    draft_.ajusta_total();
  };
  return field;
}

// Sets to 1 each dimension that the company does not use or that is still 0. With only the length
// in use, 2.5 by 3 by 0 becomes 2.5 by 1 by 1. The window for entering them opens only when at
// least one is in use.
void DocumentFields::ajusta_unidades() const {
  draft_.m_arti();
  if (!s_.sys_largo || line_.largo.is_zero()) line_.largo = 1;
  if (!s_.sys_ancho || line_.ancho.is_zero()) line_.ancho = 1;
  if (!s_.sys_alto || line_.alto.is_zero()) line_.alto = 1;
  if (s_.sys_largo || s_.sys_ancho || s_.sys_alto) unidad(s_, line_);
}

ui::Field DocumentFields::almacen(std::string status) const {
  const auto picker = [this] { return sel_alm(s_, line_.almacen); };
  return {"almacen", line_.almacen, "@!T XXXX", std::move(status),
          in_line(picking("almacen", line_.almacen, picker))};
}

// Kept apart from the field so that each caller can give its own message. The focus returns to the
// warehouse unless it was found.
bool DocumentFields::check_warehouse(std::string_view message) const {
  return found(ok_alm(s_, line_.almacen, message), "almacen");
}

ui::Trigger DocumentFields::save_trigger() const {
  return {"zz", [this] { screen_.p_salvar(); }};
}

ui::Field DocumentFields::descripcio(std::string status) const {
  return {.name = "descripcio",
          .value = line_.descripcio,
          .status = std::move(status),
          .when = in_line(),
          .stretch = true,
          .rows = 2};
}

// Moving onto a row already loads its line, so choosing it only has to move the focus. The height
// grows with `sys_incy`: a value of 3 gives 7 rows.
ui::List DocumentFields::lines() const {
  return {.name = DocumentScreen::kLines,
          .columns = screen_.lines.columns(),
          .source = screen_.lines.source(),
          .status = "Elija una línea y pulse Intro para modificarla",
          .on_row =
              [this](const ui::ListRow& row) {
                screen_.lista = {};
                screen_.find_line(LinesList::number_of(row));
              },
          .on_choose = [this](const ui::ListRow&) { screen_.window.focus("linea"); },
          .rows = 4 + s_.sys_incy,
          .tab_stop = false};
}

// Buttons

ui::Button DocumentFields::button(std::string caption, std::string status,
                                  ui::Action action) const {
  return {.caption = std::move(caption),
          .status = std::move(status),
          .when =
              [this] {
                // `en_cabecera` is left alone, so the screen still knows whether the user was last
                // in the header or in a line.
                screen_.indice.reset();
                screen_.lista = {};
              },
          .action = std::move(action)};
}

void DocumentFields::show_totals() const {
  // `totalp` only shows the header it is given, so the totals must be worked out before it opens.
  draft_.calcula2();
  totalp(s_, header_);
}

void DocumentFields::show_stock() const {
  // The goods of changed lines can still be waiting for a re-post, so the enquiry goes through
  // `with_books_posted` and is not called directly.
  screen_.with_books_posted([this] { a_exist(s_, line_.article()); });
}

bool DocumentFields::may_consult() const {
  if (!s_.der_consulta) f_error(s_, "NO TIENE PERMISO PARA CONSULTAR REGISTROS");
  return s_.der_consulta;
}

// The last purchases are lines of stored invoices.
void DocumentFields::show_last_purchases() const {
  if (!may_consult()) return screen_.window.focus("raiz");
  // Either one is enough. The whole key is compared, so any part of the article's code that is
  // filled in counts.
  if (header_.supplier.empty() && line_.article() == ArticleKey{}) {
    f_error(s_, "Indique el proveedor o el articulo para mostrar los datos");
  } else {
    s_.suite->ult_comp(s_, header_.supplier, line_.article());
  }
  screen_.window.focus("raiz");
}

void DocumentFields::print(const ui::Action& printing) const {
  // Refused before `with_books_posted`, so a user without the right sets nothing in motion.
  if (!may_consult()) return;
  screen_.with_books_posted(printing);
  screen_.window.focus("raiz");
}

void DocumentFields::jump_with_article(std::string_view program) const {
  salto(s_, screen_, program, {line_.raiz, line_.talla, line_.color});
}

}  // namespace compras
