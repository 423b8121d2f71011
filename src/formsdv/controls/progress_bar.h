#pragma once

#include "formsdv/controls/control.h"

namespace compras::forms {

/// From 0 to 100 at first. Each change is drawn at once, since its caller is busy in a loop.
class ProgressBar : public Control {
 public:
  explicit ProgressBar(const Place& place);

  void set_minimum(int minimum);
  void set_maximum(int maximum);
  void set_value(int value);
};

}  // namespace compras::forms
