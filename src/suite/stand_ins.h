#pragma once

#include "context/suite.h"

namespace compras {

/// The least of the suite's routines that lets the purchase screens work on their own.
class StandIns final : public Suite {
 public:
  Lookup ok_art2(Session& s, ArticleKey& article, std::string_view message) override;
  Lookup ok_cam2(Session& s, std::string_view divisa, Date fecha) override;
  Decimal tar_pc(Session& s, const ArticleKey& article, std::string_view supplier, bool en_euro,
                 std::string_view divisa, const Decimal& cambio) override;
  void ult_comp(Session& s, std::string_view supplier, const ArticleKey& article) override;
  void coge_emp(Session& s) override;
  bool pon_cc26(Session& s, std::string_view title, CostCentre& assigned) override;
};

}  // namespace compras
