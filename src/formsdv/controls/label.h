/*
 * Declares a control that displays its caption, on one line unless Lines::wrapped is given.
 */
#pragma once

#include "formsdv/controls/control.h"

namespace compras::forms {

class Label : public Control {
 public:
  enum class Lines { one, wrapped };
  explicit Label(const Place& place, std::string caption = {}, Lines lines = Lines::one);

 private:
  void show_caption() override;
};

}  // namespace compras::forms
