#pragma once

#include "formsdv/controls/control.h"

namespace compras::forms {

class Button : public Control {
 public:
  explicit Button(const Place& place, std::string caption = {}, std::string_view picture = {});

  /// By its file name, "okpq.bmp".
  void set_picture(std::string_view picture);

  /// Presses it, even when it is hidden; nothing happens when it is disabled. Unless it is the
  /// form's cancel button, the user must first be able to leave the control they are on.
  void click();

  std::function<void()> on_click;

 private:
  void show_caption() override;
};

}  // namespace compras::forms
