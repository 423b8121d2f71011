/*
 * Builds a form from a stored query's description and sends the query's rows to the screen, a
 * printer or a file. create checks the parameters before the constructor lays out inputs, formats,
 * currency and destination buttons from top to bottom. Each destination button goes through
 * send_to, which runs the query with the typed values and passes the rows to report or write_file.
 * bmon2 holds the chosen currency, and m_mon must follow each change to it so that the indicators,
 * the toolbar and sy_m_act agree.
 */
#include "formsdv/query/frmdapconsxx.h"

#include <fmt/core.h>

#include <QToolBar>

#include <algorithm>

#include "formsdv/base/message_box.h"
#include "formsdv/c_to_d.h"
#include "formsdv/controls/text_box.h"
#include "formsdv/query/tbrprint.h"
#include "platform/reports/exports.h"
#include "platform/ui/desktop.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"
#include "screenkit/printing/report_data.h"

namespace compras::forms {
namespace {

constexpr int kWidth = 520;
constexpr int kLabelLeft = 25;
constexpr int kInputLeft = 170;
// 520 - 170 - 25 leaves 325 for an input.
constexpr int kInputRoom = kWidth - kInputLeft - kLabelLeft;
constexpr int kRowStep = 30;
constexpr int kCharacterWidth = 9;
constexpr int kButtonSide = 36;

// Also serves as the test for supported types: nothing means that the form cannot show the
// parameter. Character and memo defaults keep their spaces, and a logical one is true only for
// ".T.".
std::optional<Value> starting_value(const QueryParameter& parameter) {
  const std::string_view text = trim(parameter.defecto);
  switch (parameter.tipo) {
    case 'C':
    case 'M':
      return parameter.defecto;
    case 'D':
      return c_to_d(text);
    case 'L':
      return text == ".T.";
    case 'N':
      return Decimal::leading_number(text);
    case 'I':
      return Decimal::leading_number(text).to_int();
    default:
      return std::nullopt;
  }
}

// What tells one kind of file from another; write_file needs nothing else to ask for the name and
// write the rows.
struct FileKind {
  std::string_view prompt;
  std::string_view filter;
  std::string_view extension;
  void (*write)(const std::filesystem::path&, const DbfTable&);
};

constexpr FileKind kSpreadsheet{"Seleccione la Hoja de Cálculo a Crear: ",
                                "Hojas de cálculo (*.xlsx)", "xlsx", reports::write_spreadsheet};
constexpr FileKind kTable{"Seleccione el fichero a Crear: ", "DBF (*.dbf)", "dbf", write_dbf};
constexpr FileKind kText{"Seleccione el Fichero a Crear: ", "TXT (*.txt)", "txt",
                         reports::write_fixed_width};

}  // namespace

std::unique_ptr<FrmDaPConsXX> FrmDaPConsXX::create(App& app, Query query) {
  // add_inputs takes each starting value without testing it, so a query with an unsupported type
  // must be turned away before the form is built.
  if (!std::ranges::all_of(query.parameters, [](auto& p) { return !!starting_value(p); })) {
    message_box(app, "El Tipo de Datos no está Contemplado.", "Diseño", Icon::information);
    return nullptr;
  }
  return std::unique_ptr<FrmDaPConsXX>(new FrmDaPConsXX(app, std::move(query)));
}

FrmDaPConsXX::FrmDaPConsXX(App& owner, Query query)
    : FrmDa(owner, "frmdapconsxx"), query_(std::move(query)) {
  set_caption(query_.caption);
  // The destination buttons start the query, so the base form's accept button is taken out of use.
  aceptar.set_visible(false);
  aceptar.set_enabled(false);
  Etqdialog1.set_visible(false);
  cancelar.set_caption("");
  cancelar.set_picture("salir97.bmp");
  cancelar.set_tooltip("Salir");

  // Each add function takes the top of its block and returns where the next may begin, so the
  // calls must nest in display order. The form's height then follows from the last block.
  const int buttons = add_format_and_currency(add_inputs(20)) + kMargin;
  set_size(kWidth, add_destinations(buttons) + kMargin);
  cancelar.set_bounds({kWidth - kLabelLeft - kButtonSide, buttons, kButtonSide, kButtonSide});
  // Puts the exit button last in the tab order, after the members added so far.
  cancelar.tab_index = static_cast<int>(members().size()) + 1;
  print_bar_ = std::make_unique<TbrPrint>(app);
  dock_above(print_bar_->bar());
  // Runs once the indicators and the toolbar exist, so both start out showing the initial
  // currency.
  m_mon();
}

FrmDaPConsXX::~FrmDaPConsXX() = default;

int FrmDaPConsXX::add_inputs(int top) {
  for (const QueryParameter& parameter : query_.parameters) {
    add<Label>("etq_" + parameter.variable, {kLabelLeft, top, kInputLeft - kLabelLeft},
               std::string(trim(parameter.titulo)));
    // The control takes the parameter's variable as its name, which typed_values later uses to
    // name the value.
    Field& input = add_input(parameter, top);
    input.set_value(*starting_value(parameter));
    inputs_.push_back(&input);
    // An input of the usual height moves down by kRowStep, and a taller one by its extra height as
    // well, so the gap between rows stays the same.
    top += input.bounds().height + kRowStep - Rect::kRowHeight;
  }
  return top;
}

Field& FrmDaPConsXX::add_input(const QueryParameter& parameter, int top) {
  // Size 10 gives (10 + 2) * 9 = 108. From size 35 on, the width stops at 325, but the length that
  // can be typed does not.
  const int width = std::min((parameter.tamano + 2) * kCharacterWidth, kInputRoom);
  if (parameter.tipo == 'L') return add<CheckBox>(parameter.variable, {kInputLeft, top, kRowStep});
  if (parameter.tipo == 'M') {
    auto& box = add<EditBox>(parameter.variable, {kInputLeft, top, width, 2 * kRowStep});
    box.maxlength = parameter.tamano;
    return box;
  }
  auto& box = add<TextBox>(parameter.variable, {kInputLeft, top, width});
  // A date is shown with its century, whatever size was asked for.
  if (parameter.tipo != 'D') box.set_maxlength(parameter.tamano);
  return box;
}

int FrmDaPConsXX::add_format_and_currency(int top) {
  add<Label>("Label2", {kLabelLeft, top}, "Formato:");
  std::vector<ListItem> formats;
  // The user sees the description; the format's number is the value that cFormato reads.
  for (const Format& format : query_.curform) formats.push_back({format.descrip, format.numero});
  Combo_busca1_ = &add<ComboBox>("Combo_busca1", {kInputLeft, top, kInputRoom});
  Combo_busca1_->set_items(std::move(formats));

  top += kRowStep;
  add<Label>("etq_moneda", {kLabelLeft, top + 3}, "Importes en:");
  auto& next = add<Button>("Cmdbhgrl4", {kInputLeft, top, kButtonSide, kRowStep}, "", "cmon.bmp");
  next.set_tooltip("Cambiar la Valoracion de los Importes (Pta/Euros)");
  next.on_click = [this] {
    // Goes round 1, 2, 3 and back to 1.
    bmon2 = bmon2 % 3 + 1;
    m_mon();
  };
  int left = kInputLeft + kButtonSide + 8;
  for (const auto& [name, picture, caption] : {std::tuple{"chkpta", "pta.bmp", "Pesetas"},
                                               {"chkeuro", "euro.bmp", "Euros"},
                                               {"chkmo", "mo.bmp", "Original"}}) {
    auto& indicator = add<CheckBox>(name, {left, top + 3, 98}, caption);
    indicator.set_picture(picture);
    indicator.tab_stop = false;
    // The number is taken before the indicator joins the list, so the three get 1, 2 and 3. Their
    // order must match the currencies in m_mon.
    indicator.on_change = [this, currency = std::ssize(currency_indicators_) + 1] {
      bmon2 = static_cast<int>(currency);
      m_mon();
    };
    currency_indicators_.push_back(&indicator);
    left += 98;
  }
  return top + kRowStep;
}

int FrmDaPConsXX::add_destinations(int top) {
  constexpr std::tuple<Destination, const char*, const char*> kButtons[] = {
      {Destination::preview, "monit97.bmp", "Vista Previa por Pantalla"},
      {Destination::printer, "impres97.bmp", "Por Impresora"},
      {Destination::chosen_printer, "imprei97.bmp", "Por Impresora, Seleccionando"},
      {Destination::spreadsheet, "xls97.bmp", "Hoja de Excel"},
      {Destination::table, "dbf97.bmp", "Tabla DBF"},
      {Destination::text, "txt97.bmp", "Texto ASCII"},
  };
  for (int k = 0; const auto& [destination, picture, tooltip] : kButtons) {
    const Rect place{kLabelLeft + k * (kButtonSide + 6), top, kButtonSide, kButtonSide};
    // The place was worked out with k before this increment, so Cmdbotonpq1 stands at the left
    // edge and each later button 42 further on.
    auto& button = add<Button>(fmt::format("Cmdbotonpq{}", ++k), place, "", picture);
    button.set_tooltip(tooltip);
    button.on_click = [this, to = destination] { send_to(to); };
  }
  return top + kButtonSide;
}

void FrmDaPConsXX::m_mon() {
  // Any value but 1 and 2 means each amount's own currency.
  sy_m_act = bmon2 == 1   ? DisplayCurrency::pesetas
             : bmon2 == 2 ? DisplayCurrency::euros
                          : DisplayCurrency::own;
  for (int k = 1; CheckBox * indicator : currency_indicators_) indicator->set_value(k++ == bmon2);
  // Whichever of the two switches the user turns, the toolbar shows the form's choice.
  if (print_bar_) {
    print_bar_->bmon2 = bmon2;
    print_bar_->m_mon();
  }
}

QueryValues FrmDaPConsXX::typed_values() const {
  QueryValues values;
  for (const Field* input : inputs_) {
    Value value = input->value();
    // Text loses the spaces around it before it reaches the query or the report.
    if (auto* text = std::get_if<std::string>(&value)) *text = std::string(trim(*text));
    values.emplace(lower(trim(input->name())), std::move(value));
  }
  return values;
}

std::optional<DbfTable> FrmDaPConsXX::crea_vista() {
  auto rows = run_stored_query(s, query_.nNo_consulta, typed_values());
  // A query that gave no result is passed on without a message here; only an empty result is
  // announced. Both end as nothing for send_to.
  if (!rows || !rows->rows.empty()) return rows;
  // send_to clears the status only when it ends, so without this "Buscando registros..." would
  // stay up behind the message.
  s.desktop->set_status("");
  message_box(app, "No se han Encontrado Registros.", s.sys_apli, Icon::information);
  return std::nullopt;
}

std::filesystem::path FrmDaPConsXX::cFormato() const {
  return format_file(s, query_.cDir, as<Int>(Combo_busca1_->value()));
}

void FrmDaPConsXX::send_to(Destination destination) {
  // Covers every way out, including no rows and an error.
  const ScopeGuard clear_status([this] { s.desktop->set_status(""); });
  s.desktop->set_status("Buscando registros...");
  auto rows = crea_vista();
  if (!rows) return;
  s.desktop->set_status("Listando...");
  try {
    // Depends on the order of Destination: the file kinds must come after preview and the
    // printers, with spreadsheet first among them.
    if (destination >= Destination::spreadsheet) return write_file(*rows, destination);
    report(std::move(*rows), destination);
  } catch (const FileError& error) {
    message_box(app, error.what(), s.sys_apli, Icon::stop);
  }
}

void FrmDaPConsXX::report(DbfTable rows, Destination destination) {
  // Found while the form is still visible and before the rows are moved away.
  const std::filesystem::path format = cFormato();
  ReportData data(s, "vista", std::move(rows), sy_m_act);
  // Lets the report's format use the typed values under their parameter names.
  for (auto& [name, value] : typed_values()) data.define(name, std::move(value));
  hide();
  // The form comes back even when printing throws, and does so before send_to shows the error.
  const ScopeGuard show_again([this] { show(); });
  if (destination == Destination::preview) return data.preview(query_.caption, format);
  // The plain printer button prints without asking; the other opens the printer dialog first.
  data.print(query_.caption, format,
             destination == Destination::printer ? reports::PrinterDialog::none
                                                 : reports::PrinterDialog::print);
}

void FrmDaPConsXX::write_file(const DbfTable& rows, Destination destination) {
  // The rows are written as the query gave them; the chosen currency and format play no part.
  const FileKind& kind = destination == Destination::spreadsheet ? kSpreadsheet
                         : destination == Destination::table     ? kTable
                                                                 : kText;
  const auto file =
      s.desktop->choose_new_file(kind.prompt, kind.filter, kind.extension, s.data_folder);
  // Nothing is written when the user cancels the choice of file.
  if (file) kind.write(*file, rows);
}

}  // namespace compras::forms
