#pragma once

// The fields, triggers and buttons that both document screens have, with their rules. Each screen
// lays them out with its own, and may change a rule of what it is given here.

#include "document/document_screen.h"

namespace compras {

class DocumentFields {
 public:
  explicit DocumentFields(DocumentScreen& screen);

  // Header
  ui::Field serie(std::string status, const std::function<DocumentKey()>& picker) const;
  ui::Field numero(std::string status, const std::function<DocumentKey()>& picker) const;
  ui::Trigger number_trigger() const;
  ui::Field supplier() const;
  ui::Trigger supplier_trigger() const;
  ui::Field cnombre(std::string status) const;
  ui::Field refer(std::string status) const;
  ui::Field fecha(std::string status) const;
  ui::Field divisa() const;
  ui::Trigger currency_trigger() const;
  ui::Field cambio() const;
  ui::Field titulo1() const;
  ui::Field pago() const;
  ui::Trigger payment_trigger() const;
  ui::Field a_rec(std::size_t bracket) const;

  /// A header field on which the totals depend.
  ui::Field term(std::string name, ui::Variable value, Picture picture, std::string status) const;

  // Line
  ui::Field linea(std::string status) const;
  ui::Field raiz() const;
  ui::Field talla() const;
  ui::Field color() const;
  ui::Trigger article_trigger() const;
  ui::Field cantidad(Picture picture, std::string status) const;
  ui::Field almacen(std::string status) const;
  ui::Trigger save_trigger() const;
  ui::Field descripcio(std::string status) const;
  ui::List lines() const;

  /// A line field on which the line's total depends.
  ui::Field amount(std::string name, Decimal& value, Picture picture, std::string status) const;

  /// Whether the line's warehouse exists. When not, says so and sends the focus back to it.
  bool check_warehouse(std::string_view message) const;

  /// A button that leaves nothing to browse by or to pick.
  ui::Button button(std::string caption, std::string status, ui::Action action) const;

  /// Whether the user may see stored documents; says so when not.
  bool may_consult() const;

  // What the buttons do
  void show_totals() const;
  void show_stock() const;
  void show_last_purchases() const;
  void print(const ui::Action& printing) const;
  void jump_with_article(std::string_view program) const;

 private:
  ui::Rule in_header(std::optional<SearchOrder> order = {}, ui::Action picker = {}) const;
  ui::Rule in_line(ui::Action picker = {}) const;
  ui::Rule on_number(const std::function<DocumentKey()>& picker) const;
  ui::Action picking(std::string field, std::string& code, std::function<std::string()> picker,
                     ui::Action then = {}) const;
  ui::Field article_part(std::string name, std::string& code, Picture picture,
                         ui::Text status) const;
  bool found(Lookup lookup, std::string field) const;
  void ajusta_unidades() const;

  DocumentScreen& screen_;
  Session& s_;
  Draft& draft_;
  Header& header_;
  Line& line_;
};

}  // namespace compras
