#pragma once

#include "document/document_fields.h"

namespace compras {

/// What a screen puts into the window that both have.
struct DocumentLayout {
  std::string title;
  std::string help;

  std::string number_caption;
  ui::Field serie;
  ui::Field numero;
  ui::Row links;  ///< The documents that this one comes from or went to.
  ui::Field cnombre;
  ui::Field refer;
  ui::Field fecha;
  std::string currency_caption;
  ui::Field cambio;
  std::string surcharge_caption;
  ui::Row withholdings;
  std::vector<std::string> withholdings_order;

  ui::Field linea;
  ui::Field cantidad;
  ui::Field almacen;
  ui::Action after_almacen = [] {};
  ui::Field a_pre_s;
  ui::Field dto;
  ui::Item a_tot_l;
  ui::Field descripcio;

  /// What the "$" buttons do with the name of a master file's program and its arguments.
  std::function<void(std::string_view program, const Values& code)> open_file;
  std::string document_name;  ///< For the project buttons.
  std::vector<ui::Button> buttons;
};

/// Shows a document screen until the user leaves it.
void run_screen(DocumentScreen& screen, const DocumentFields& fields, const DocumentLayout& layout);

/// A number that is only shown.
ui::Output shown_number(std::string name, const Int& number, std::string status = {});

}  // namespace compras
