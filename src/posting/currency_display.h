#pragma once

#include <optional>
#include <string_view>

#include "context/session.h"

namespace compras {

/// What reports show their amounts in: "O", each document's own currency, "P" or "E".
enum class DisplayCurrency { own, pesetas, euros };

/// The functions through which report files print amounts. None of them rounds.
struct CurrencyDisplay {
  /// Whether an amount is in euros; when it is not given, the amount is in the document's currency.
  using InEuros = std::optional<bool>;

  const Session& s;
  DisplayCurrency sy_m_act = DisplayCurrency::own;
  bool en_euro = false;  ///< The currency of the document that is being printed.

  /// The value in euros, in pesetas, in the display currency and in its counter currency.
  Decimal v_e(const Decimal& value, InEuros in_euros = {}) const;
  Decimal v_p(const Decimal& value, InEuros in_euros = {}) const;
  Decimal v_s(const Decimal& value, InEuros in_euros = {}) const;
  Decimal v_c(const Decimal& value, InEuros in_euros = {}) const;

  /// The name of the display currency: "euros" or "pesetas".
  std::string_view moneda_s(InEuros in_euros = {}) const;

  /// The letter, "e" or "p", of the display currency, of its counter currency and of the amount's.
  std::string_view abrev_s(InEuros in_euros = {}) const;
  std::string_view abrev_c(InEuros in_euros = {}) const;
  std::string_view abrev(InEuros in_euros = {}) const;

  /// For older report files: the value for display, in pesetas and in euros.
  Decimal va(const Decimal& value, bool in_euros = false) const;
  Decimal vp(const Decimal& value, bool in_euros = false) const { return v_p(value, in_euros); }
  Decimal ve(const Decimal& value, bool in_euros = false) const { return v_e(value, in_euros); }

  /// Whether the display currency of such an amount is the euro.
  bool shows_euros(InEuros in_euros) const;
};

}  // namespace compras
