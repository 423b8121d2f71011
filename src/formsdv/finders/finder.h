#pragma once

#include "formsdv/base/formodal.h"
#include "formsdv/controls/grid.h"

namespace compras::forms {

/// What the two finders share: a grid, with Aceptar and Cancelar under it.
class Finder : public Formodal {
 public:
  Grid& grid;
  Button& cmdSalir;
  Button& cmdCancel;

 protected:
  static constexpr int kWidth = 720;
  static constexpr int kButtonsTop = 418;

  Finder(App& app, std::string name, std::string grid_name, int grid_top);

  /// Adds a grid column as wide as that many characters.
  GridColumn& add_column(const AnyColumn& column, std::string title, int characters);

  /// Sets `uRetVal` from the grid's current row.
  virtual void choose() = 0;
  void accept();
};

}  // namespace compras::forms
