#pragma once

#include <string>
#include <string_view>

#include "context/keys.h"
#include "platform/values/value.h"

namespace compras {

struct Session;

/// The cost centre and project of a header or a line.
struct CostCentre {
  std::string centro;
  std::string cc;
};

/// The routines that belong to the rest of the suite and that our screens call.
class Suite {
 public:
  virtual ~Suite() = default;

  /// Finds the article that typed codes designate, a search code among them, and completes them.
  /// Leaves it current in `articulo`; shows `message` when there is none.
  virtual Lookup ok_art2(Session& s, ArticleKey& article, std::string_view message) = 0;

  /// Finds the buying rate of a currency that is valid on a date, and leaves it current in
  /// `cambios`.
  virtual Lookup ok_cam2(Session& s, std::string_view divisa, Date fecha) = 0;

  /// The purchase price of an article from a supplier, in the document's currency.
  virtual Decimal tar_pc(Session& s, const ArticleKey& article, std::string_view supplier,
                         bool en_euro, std::string_view divisa, const Decimal& cambio) = 0;

  /// Shows the last purchases from a supplier, of an article, or both.
  virtual void ult_comp(Session& s, std::string_view supplier, const ArticleKey& article) = 0;

  /// Lets the user choose a company, and sets `empresa_actual`.
  virtual void coge_emp(Session& s) = 0;

  /// Lets the user assign the cost centre of what `title` names. False when left unchanged.
  virtual bool pon_cc26(Session& s, std::string_view title, CostCentre& assigned) = 0;
};

}  // namespace compras
