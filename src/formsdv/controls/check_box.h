#pragma once

#include "formsdv/controls/field.h"

namespace compras::forms {

/// A logical value. A change is stored at once.
class CheckBox : public Field {
 public:
  explicit CheckBox(const Place& place, std::string caption = {}, std::string ctrlsource = {});

  void set_picture(std::string_view picture);

 private:
  std::optional<Value> typed() const override;
  void show_value() override;
  void show_caption() override;
};

}  // namespace compras::forms
