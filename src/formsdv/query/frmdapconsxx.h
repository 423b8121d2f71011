#pragma once

#include "formsdv/base/formodal.h"
#include "formsdv/controls/check_box.h"
#include "formsdv/controls/lists.h"
#include "formsdv/query/stored_query.h"
#include "posting/currency_display.h"
#include "screenkit/printing/formats.h"

namespace compras::forms {

class TbrPrint;

/// A value that the user gives to a stored query.
struct QueryParameter {
  std::string variable;  ///< "ww1" to "ww100".
  std::string titulo;
  char tipo = 'C';  ///< C text, M long text, D date, L logical, N number, I whole number.
  int tamano = 10;
  std::string defecto;  ///< A date as day/month/year; true as ".T.".
};

struct Query {
  Int nNo_consulta = 0;
  std::string caption = "Consultas";
  std::string cDir;  ///< The folder of its formats.
  std::vector<Format> curform;
  std::vector<QueryParameter> parameters;
};

/// Runs a stored query with the values that the user types, and sends its rows to a report or to a
/// file. Every destination runs the query anew. Its result is always false. Its print toolbar,
/// docked above its controls, presses its buttons and shows its currency.
class FrmDaPConsXX : public FrmDa {
 public:
  /// Null, after saying so, when a parameter is of no known type.
  static std::unique_ptr<FrmDaPConsXX> create(App& app, Query query);
  ~FrmDaPConsXX() override;

  TbrPrint& print_bar() const { return *print_bar_; }

  /// The currency of the amounts: 1 pesetas, 2 euros, 3 each document's own.
  int bmon2 = 1;
  DisplayCurrency sy_m_act = DisplayCurrency::pesetas;

  /// Shows and applies the currency of `bmon2`.
  void m_mon();

  /// The rows for the typed values. Nothing when there are none, and the user has been told.
  std::optional<DbfTable> crea_vista();

  /// The report file of the chosen format.
  std::filesystem::path cFormato() const;

 private:
  enum class Destination { preview, printer, chosen_printer, spreadsheet, table, text };

  FrmDaPConsXX(App& owner, Query query);

  /// Each lays its controls out from `top`, and answers where they end.
  int add_inputs(int top);
  int add_format_and_currency(int top);
  int add_destinations(int top);

  Field& add_input(const QueryParameter& parameter, int top);
  QueryValues typed_values() const;
  void send_to(Destination destination);
  void report(DbfTable rows, Destination destination);
  void write_file(const DbfTable& rows, Destination destination);

  Query query_;
  std::vector<Field*> inputs_;
  ComboBox* Combo_busca1_ = nullptr;
  std::vector<CheckBox*> currency_indicators_;  // By `bmon2`.
  std::unique_ptr<TbrPrint> print_bar_;
};

}  // namespace compras::forms
