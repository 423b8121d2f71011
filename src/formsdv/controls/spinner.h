#pragma once

#include "formsdv/controls/field.h"

namespace compras::forms {

/// A whole number between two limits. It starts on the lowest.
class Spinner : public Field {
 public:
  Spinner(const Place& place, int lowest, int highest);

  void enter() override;

 private:
  std::optional<Value> typed() const override;
  void show_value() override;
};

}  // namespace compras::forms
