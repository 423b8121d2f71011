#pragma once

// The print toolbar of the query forms: its buttons press the active query form's own, and its
// indicators show the currency in which the form gives its amounts.

#include "formsdv/data/toolbars.h"
#include "posting/currency_display.h"

namespace compras::forms {

class FrmDaPConsXX;

class TbrPrint : public TbrBarraHBase {
 public:
  explicit TbrPrint(App& app);

  /// The currency shown: 1 pesetas, 2 euros, 3 each document's own.
  int bmon2 = 1;
  DisplayCurrency sy_m_act = DisplayCurrency::pesetas;

  /// Shows the currency of `bmon2`.
  void m_mon();

 private:
  /// The active form when it is a query form; null otherwise.
  FrmDaPConsXX* query_form() const;
  void press(std::string_view button);
};

}  // namespace compras::forms
