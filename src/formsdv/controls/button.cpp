/*
 * Joins Qt's clicked signal and presses made from code in click(), which runs on_click first and
 * user_code after it.
 */
#include "formsdv/controls/button.h"

#include <QPushButton>

#include "formsdv/base/form.h"
#include "platform/ui/qt/shell.h"

namespace compras::forms {

Button::Button(const Place& place, std::string caption, std::string_view picture)
    : Control(place, Kind::button, new QPushButton) {
  auto& button = widget_as<QPushButton>();
  // In a dialog, Qt would otherwise let Enter press a button that merely has the focus.
  button.setAutoDefault(false);
  QObject::connect(&button, &QPushButton::clicked, &button, [this] { guard([this] { click(); }); });
  tab_stop = true;
  set_caption(std::move(caption));
  if (!picture.empty()) set_picture(picture);
}

void Button::set_picture(std::string_view picture) {
  widget_as<QPushButton>().setIcon(form().s.desktop->shell().icon(picture));
}

void Button::click() {
  if (!enabled()) return;
  // A refusal ends the click before either handler runs; for the cancel button the question is not
  // even asked.
  if (this != form().cancel_button() && !form().leave_active_control()) return;
  if (on_click) on_click();
  if (user_code) user_code();
}

void Button::show_caption() { widget_as<QPushButton>().setText(ui::qt_caption(caption())); }

}  // namespace compras::forms
