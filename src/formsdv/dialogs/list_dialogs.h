#pragma once

#include "formsdv/base/formodal.h"
#include "formsdv/controls/lists.h"
#include "formsdv/controls/mover.h"

namespace compras::forms {

/// A choice from a list.
class FrmDaLista : public FrmDa {
 public:
  /// The list starts empty, for the caller to fill.
  explicit FrmDaLista(App& app);

  /// An item for each row. Rows of two columns show both, and their value is the second.
  FrmDaLista(App& app, const std::vector<Values>& taMatriz);

  ListBox& lstMatriz;

  /// The list follows the form's size.
  void set_bounds(Rect bounds) override;
};

/// A choice among the kinds of a listing.
class FrmTipoListado : public FrmDa {
 public:
  /// Each row shows its first column, and its value is the second.
  FrmTipoListado(App& app, const std::vector<Values>& cur_lis);

  ListBox& List1;
};

/// Lets the user move items between two lists, which it changes as they do.
class FrmDaMover : public FrmDa {
 public:
  FrmDaMover(App& app, std::vector<std::string>& available, std::vector<std::string>& chosen);

  Mover& oMover;
};

}  // namespace compras::forms
