/*
 * Ties a Qt check box to a logical field: clicks go to Field::edited(), and Field calls typed()
 * and show_value() to move the value between widget and store.
 */
#include "formsdv/controls/check_box.h"

#include <QCheckBox>

#include "formsdv/base/form.h"
#include "platform/ui/qt/shell.h"

namespace compras::forms {

CheckBox::CheckBox(const Place& place, std::string caption, std::string ctrlsource)
    : Field(place, Kind::check_box, new QCheckBox, false, std::move(ctrlsource)) {
  auto& box = widget_as<QCheckBox>();
  // Qt does not emit clicked for setChecked(), so show_value() is not mistaken for a change by the
  // user.
  QObject::connect(&box, &QCheckBox::clicked, &box, [this] { edited(); });
  set_caption(std::move(caption));
}

void CheckBox::set_picture(std::string_view picture) {
  widget_as<QCheckBox>().setIcon(form().s.desktop->shell().icon(picture));
}

// There is a value for either state, so write_buffer() cannot fail here.
std::optional<Value> CheckBox::typed() const { return widget_as<QCheckBox>().isChecked(); }
void CheckBox::show_value() { widget_as<QCheckBox>().setChecked(!is_empty(stored())); }
void CheckBox::show_caption() { widget_as<QCheckBox>().setText(ui::qt_caption(caption())); }

}  // namespace compras::forms
