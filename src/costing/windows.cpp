/*
 * Builds the windows for a document's totals, its import totals, its import data and a line's
 * dimensions. The two totals windows display a const header as it was last computed; the other two
 * edit the caller's header or line in place. Rows of amounts per VAT bracket come from shared
 * helpers, so that columns and headings line up. Nothing here recalculates the document: after
 * import data is typed, its computed figures wait for the next calculation.
 */
#include "costing/windows.h"

#include "posting/money.h"

// Each window has its own hot keys, so those of the document screen sleep while one is open.

#include <fmt/core.h>

#include "platform/ui/desktop.h"
#include "platform/ui/window.h"
#include "schema/code_table.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "screenkit/pickers.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::empresa;

constexpr const char* kLeaveTotals = "Pulse aqui para salir de la pantalla de totales";
constexpr const char* kAmount = "9999999999.99";
constexpr const char* kPrecise = "999999999999.9999";  // Line sums and the supplier's currency.
constexpr const char* kGrouped = "@K 9,999,999,999.99";

// Callers pass numbers from 1: `gasto` and 1 give `gasto1`.
std::string numbered(std::string_view name, std::size_t k) { return fmt::format("{}{}", name, k); }

/// One amount for each VAT bracket, named `name1` to `name4`, and then their sum if one is given.
ui::Items by_bracket(std::string label, std::string_view name, const Brackets& amounts,
                     const Picture& picture, const Decimal* sum = nullptr) {
  // The label comes first, so a row has five cells, or six with the sum. `bracket_headings` must
  // be called with the matching `with_sum`.
  ui::Items cells{std::move(label)};
  for (std::size_t k = 0; k < kBrackets; ++k) {
    cells.push_back(
        ui::Output{.name = numbered(name, k + 1), .value = amounts[k], .picture = picture});
  }
  if (sum) {
    // The sum's name is the row's plus a `t`: `estad` gives `estadt`, and `iva_n` gives `iva_nt`.
    cells.push_back(ui::Output{.name = std::string(name) + "t", .value = *sum, .picture = picture});
  }
  return cells;
}

/// The headings of the columns of `by_bracket`.
ui::Items bracket_headings(bool with_sum) {
  // The empty item stands over the column of labels and keeps the headings above their amounts.
  ui::Items cells{ui::Item{}};
  for (std::size_t k = 0; k < kBrackets; ++k) {
    cells.push_back(
        ui::Label{numbered("Tipo", k + 1), ui::Label::Style::strong, ui::Label::Align::right});
  }
  if (with_sum)
    cells.push_back(ui::Label{"Suma", ui::Label::Style::strong, ui::Label::Align::right});
  return cells;
}

std::string currency_word(bool euros) { return euros ? "EUROS" : "PESETAS"; }

// Totals

/// The six rows of a block of totals: the sums of the lines, and what each step makes of them.
ui::Grid breakdown(const std::array<std::string_view, 6>& names,
                   const std::array<const Brackets*, 6>& amounts, const Picture& picture) {
  // Labels, names and amounts are matched by position. A step moved in one of the three must be
  // moved in the others, or an amount appears under the wrong label.
  constexpr const char* kLabels[] = {
      "Bruto:", "Descuento:", "Portes:", "Base:", "Rec. Equiv:", "Iva:"};
  ui::Grid grid{bracket_headings(false)};
  for (std::size_t k = 0; k < names.size(); ++k) {
    // The first row shows four decimals even in the block whose other rows show two.
    grid.rows.push_back(by_bracket(kLabels[k], names[k], *amounts[k], k == 0 ? kPrecise : picture));
  }
  return grid;
}

// `converted` must be the same total in the other currency, since the second caption is chosen by
// negating `en_euro`: a document in euros shows TOTAL EUROS in strong type and then TOTAL PESETAS.
ui::Item own_currency(const Header& h, const Decimal& converted) {
  const auto total = [](std::string name, const Decimal& value) {
    return ui::Output{.name = std::move(name), .value = value, .picture = kAmount, .strong = true};
  };
  return ui::Group{
      "", ui::Column{
              breakdown({"suma", "dto", "recargo", "base", "re", "iva"},
                        {&h.suma, &h.dto, &h.recargo, &h.base, &h.re, &h.iva}, kAmount),
              ui::Separator{},
              ui::Row{"Ret:", ui::Output{.name = "impret", .value = h.impret, .picture = kAmount},
                      ui::Stretch{},
                      ui::Label{"TOTAL " + currency_word(h.en_euro), ui::Label::Style::strong},
                      total("total", h.total), ui::Label{"TOTAL " + currency_word(!h.en_euro)},
                      total("total_conv", converted)}}};
}

ui::Item supplier_currency(const Header& h) {
  return ui::Group{
      "DIVISA",
      ui::Column{
          breakdown({"a_suma", "a_dto", "a_rec", "a_base", "a_re", "a_iva"},
                    {&h.a_suma, &h.a_dto, &h.a_rec, &h.a_base, &h.a_re, &h.a_iva}, kPrecise),
          ui::Separator{},
          ui::Row{
              "Retencion:",
              ui::Output{.name = "a_impret", .value = h.a_impret, .picture = kPrecise},
              ui::Stretch{}, ui::Label{"TOTAL DIVISA: ", ui::Label::Style::strong},
              ui::Output{
                  .name = "a_total", .value = h.a_total, .picture = kPrecise, .strong = true}}}};
}

// Import data

constexpr const char* kImportHelp = "importa";

/// The window in which a document's import data is typed. F4 and the list button pick the agent.
class ImportWindow {
 public:
  ImportWindow(Session& s, Header& header) : s_(s), h_(header), window_(*s.desktop) {
    ok_emp(s, s.empresa_actual);
    // The names are copied, so that the layout does not depend on where the company cursor stands
    // later. An empty name also decides that its field is disabled.
    for (std::size_t k = 0; k < kExpenses; ++k) {
      expense_names_[k] = s.cursor(empresa)[empresa.nombre_gasto[k]];
    }
  }

  void run() {
    // One action serves F4, Shift+F4 and the list button, so the check on the focused field
    // belongs in `pick_agent` and not in the callers.
    const ui::Action lista = [this] { pick_agent(); };
    window_.run(
        {.title = "Datos de la importación",
         .toolbar = toolbar(lista),
         .body = ui::Column{agent(), expenses(), duty(), ui::Row{ui::Stretch{}, ui::ok_button()}},
         .keys = {{"F4", lista}, {"Shift+F4", lista}},
         .help = kImportHelp});
  }

 private:
  // Only the agent has a list. A toolbar button never takes the focus, so the list button finds
  // the agent field still focused.
  bool on_agent() const { return window_.focused() == "agente"; }

  ui::Items toolbar(const ui::Action& lista) {
    return ui::program_toolbar(
        lista, [this] { return on_agent(); },
        [this] {
          // The focus moves first, so that Alt+F1 is pressed with the agent field as the current
          // one.
          window_.focus("agente");
          s_.desktop->press("Alt+F1");
        });
  }

  ui::Item agent() {
    return ui::Grid{
        {"Agente aduanas:",
         ui::Row{ui::Field{.name = "agente",
                           .value = h_.agente,
                           .picture = "@!T XXXXXXXXXX",
                           .status = "Indique el código del agente de aduanas o dejelo en blanco",
                           .valid = [this] { return check_agent(); }},
                 ui::Output{.name = "naduana", .value = naduana_, .width = 30, .stretch = true}}},
        {"Cambio en aduana:",
         ui::Field{.name = "c_aduana",
                   .value = h_.c_aduana,
                   .picture = "99999.999999",
                   .status = "Valor del cambio de la divisa en el despacho de aduanas"}}};
  }

  // A code left for the toolbar is looked up when the focus comes back and leaves again.
  bool check_agent() {
    // Answers true without a lookup, so that a half-typed code does not bring up the message when
    // the user is on the way to the list button.
    if (window_.leaving() == ui::Leaving::for_toolbar) return true;
    // The agent is optional: a blank code passes, and `||` keeps it from being looked up.
    const bool known =
        h_.agente.empty() ||
        ok_adu(s_, h_.agente, "INDIQUE UN AGENTE DE ADUANAS EXISTENTE O DEJELO EN BLANCO") ==
            Lookup::found;
    // Must come after the lookup, because the name is read from the cursor that `ok_adu` has just
    // positioned. A blank code also wipes the name of the agent before it.
    naduana_ = h_.agente.empty() ? "" : agent_name();
    return known;
  }

  // Reads the row on which the cursor of `aduana` stands, so a lookup or a pick must come first.
  std::string agent_name() const { return s_.cursor(schema::aduana)[schema::aduana.nombre]; }

  // A list with nothing in it leaves the code as it was typed.
  void pick_agent() {
    // The keys belong to the whole window, so F4 pressed in an expense or duty field arrives here
    // too and is ignored.
    if (!on_agent()) return;
    if (const std::string picked = sel_adu(s_, h_.agente); !picked.empty()) {
      h_.agente = picked;
      // Relies on the list having left the cursor on the picked row; the code is not looked up
      // again here.
      naduana_ = agent_name();
    }
    // Returns to the code whether or not something was picked, so that its check runs when the
    // user leaves it.
    window_.focus("agente");
  }

  // Two to a row, so that the order of the layout is the order of the expenses.
  ui::Item expenses() {
    ui::Grid grid;
    // Takes two expenses at a time, so `kExpenses` must be even. Ten give five rows; with an odd
    // number the last pass would index one past the end of the names and amounts.
    for (std::size_t k = 0; k < kExpenses; k += 2) {
      grid.rows.push_back({expense_names_[k], expense(k), expense_names_[k + 1], expense(k + 1)});
    }
    return ui::Group{"Gastos", std::move(grid)};
  }

  ui::Field expense(std::size_t k) {
    // Expense 0 is the field `gasto1`. One without a name in the company's row is shown but cannot
    // be typed in; an amount already in the header is kept and still counts in the totals.
    return {.name = numbered("gasto", k + 1),
            .value = h_.gasto[k],
            .picture = kAmount,
            .enabled = !expense_names_[k].empty()};
  }

  // Answers a function, not a value, so that the field follows `tarancel` as the user changes the
  // option. It captures `this`, so the `ImportWindow` must live as long as its fields.
  ui::Flag in_mode(Int mode) const {
    return [this, mode] { return h_.tarancel == mode; };
  }

  ui::Item duty() {
    ui::Row bracket_duties;
    for (std::size_t k = 0; k < kBrackets; ++k) {
      bracket_duties.items.push_back(ui::Field{.name = numbered("arancel", k + 1),
                                               .value = h_.aranceles[k],
                                               .picture = kAmount,
                                               .enabled = in_mode(kDutyByBracket)});
    }
    // The captions stand in the order of `kDutyAsRate`, `kDutyAsTotal` and `kDutyByBracket`, and
    // each mode enables its own field or row of fields. What the disabled ones hold is replaced at
    // the next calculation: with a rate of 3 per cent, the total and the four bracket duties are
    // worked out from it.
    return ui::Group{
        "Arancel",
        ui::Row{ui::Options{.name = "tarancel",
                            .value = h_.tarancel,
                            .captions = {"Arancel en \\<porcentaje", "Indicar el arancel \\<total",
                                         "Arancel por los 4 \\<IVAS"}},
                ui::Grid{{"% Arancel:", ui::Field{.name = "arancel",
                                                  .value = h_.arancel,
                                                  .picture = "99.99",
                                                  .enabled = in_mode(kDutyAsRate)}},
                         {"Arancel total:", ui::Field{.name = "arancelt",
                                                      .value = h_.arancelt,
                                                      .picture = kAmount,
                                                      .enabled = in_mode(kDutyAsTotal)}},
                         {"Aranceles:", std::move(bracket_duties)}}}};
  }

  Session& s_;
  // The caller's header, edited directly. The window keeps no copy of the old values to go back
  // to.
  Header& h_;
  ui::Window window_;
  std::array<std::string, kExpenses> expense_names_;
  std::string naduana_;  // Blank until the code is left or picked.
};

// Dimensions

/// A dimension is never 0: 0 counts as 1.
void at_least_one(Decimal& dimension) {
  if (dimension.is_zero()) dimension = 1;
}

// `value` is captured by reference and must outlive the window. The check corrects and does not
// refuse: a 0 left in the field becomes 1 and the user moves on. `used` disables a dimension that
// the company does not work with, though its value is still shown.
ui::Field dimension(std::string name, Decimal& value, std::string status, bool used) {
  return {.name = std::move(name),
          .value = value,
          .picture = "9999999999.9999",
          .status = std::move(status),
          .valid = [&value] { at_least_one(value); },
          .enabled = used};
}

}  // namespace

void totalp(Session& s, const Header& header) {
  // Worked out for display and kept out of the header.
  const Decimal converted = convert_money(s, header.total, header.en_euro, !header.en_euro);
  // Every screen that opens it shows an invoice or a delivery note, which both have import data.
  const ui::Button import_totals{.name = "importacion",
                                 .caption = "\\<Totales de importacion",
                                 .action = [&] { totalimp(s, header); }};
  // The tab order names the `ok` button alone, so tabbing does not stop at the button for the
  // import totals.
  ui::Window(*s.desktop)
      .run({.title = "TOTALES",
            .body = ui::Column{own_currency(header, converted), supplier_currency(header),
                               ui::Row{import_totals, ui::Stretch{}, ui::ok_button(kLeaveTotals)}},
            .tab_order = {"ok"}});
}

void totalimp(Session& s, const Header& header) {
  const Brackets expenses = expenses_by_bracket(header, read_charge_rules(s));
  // An expense of 100 with `t_a` 1 and `t_na` 2 appears in both columns and adds 200 here, while
  // `totalg` counts it once. One without a bracket is missing here but is part of `totalg`. The
  // rows above the grand total therefore need not add up to it.
  const Decimal sgt = sum(expenses);
  // The header stores sums for the statistical value and the duty but not for the two kinds of
  // VAT. These are named locals because `by_bracket` takes the address of a sum.
  const Decimal iva_nt = sum(header.iva_n);
  const Decimal iva_at = sum(header.iva_a);
  const auto single = [](std::string name, const Decimal& value, bool strong) {
    // Spans the four brackets and the sum, and the stretch pushes the amount to the right, under
    // the sums of the rows above.
    return ui::Span{5, ui::Row{ui::Stretch{}, ui::Output{.name = std::move(name),
                                                         .value = value,
                                                         .picture = kGrouped,
                                                         .strong = strong}}};
  };
  ui::Window(*s.desktop)
      .run({.title = "TOTALES INCLUIDOS DATOS DE IMPORTACION",
            .body = ui::Column{
                ui::Grid{bracket_headings(true),
                         by_bracket("Valor estadístico:", "estad", header.estad, kGrouped,
                                    &header.estadt),
                         by_bracket("Aranceles:", "arancel", header.aranceles, kGrouped,
                                    &header.arancelt),
                         by_bracket("Gastos:", "sg", expenses, kGrouped, &sgt),
                         by_bracket("IVA no aduana:", "iva_n", header.iva_n, kGrouped, &iva_nt),
                         by_bracket("IVA aduana:", "iva_a", header.iva_a, kGrouped, &iva_at),
                         {"Total fra. prov.:", single("total", header.total, false)},
                         {ui::Label{"TOTAL GENERAL:", ui::Label::Style::strong},
                          single("totalg", header.totalg, true)}},
                ui::Row{ui::Stretch{}, ui::ok_button(kLeaveTotals)}}});
}

void importa(Session& s, Header& header) {
  // Registered under the same key that `ImportWindow` gives as its help, and before the window
  // runs, so that the text is there when the user asks for it.
  s.desktop->add_help({kImportHelp, "Datos de la importación", R"(
Indique el agente de aduanas (F4 para elegirlo de la lista), el cambio aplicado en la aduana y los
gastos de la importación que la empresa tiene definidos.

El arancel se da de una de tres formas: en tanto por ciento del valor estadístico, como importe
total, que se reparte entre los tipos de IVA, o con un importe para cada tipo. El botón «Totales»
del documento muestra lo que la importación añade al total del proveedor.
)"});
  // Changes the typed data and leaves `estad`, `iva_a`, `totalg` and the other computed figures as
  // they were until `compute_import_costs` runs again.
  ImportWindow(s, header).run();
}

void unidad(Session& s, Line& line) {
  // Done before the window opens, so that a dimension stored as 0 is shown as 1, including one
  // whose field is disabled and cannot be corrected by hand.
  for (Decimal* d : {&line.largo, &line.ancho, &line.alto}) at_least_one(*d);
  ok_emp(s, s.empresa_actual);
  const Cursor& company = s.cursor(empresa);
  // These go into the session, not into locals, so they keep the company's settings after the
  // window has closed. Below they decide which dimensions can be typed.
  s.sys_largo = company[empresa.largo];
  s.sys_ancho = company[empresa.ancho];
  s.sys_alto = company[empresa.alto];
  ui::Window(*s.desktop)
      .run({.title = "Dimensiones del producto",
            .body = ui::Column{
                ui::Grid{{"Largo:", dimension("largo", line.largo,
                                              "Largo del artículo (para calcular el coste total)",
                                              s.sys_largo)},
                         {"Ancho:", dimension("ancho", line.ancho,
                                              "Ancho del artículo (para calcular el coste total)",
                                              s.sys_ancho)},
                         {"Alto:", dimension("alto", line.alto,
                                             "Alto del artículo (para calcular el coste total)",
                                             s.sys_alto)}},
                ui::Row{ui::Stretch{}, ui::ok_button()}}});
  // Repeated for a 0 typed in a field whose own check did not run before the window closed, so
  // that the caller gets no dimension of 0.
  for (Decimal* d : {&line.largo, &line.ancho, &line.alto}) at_least_one(*d);
}

}  // namespace compras
