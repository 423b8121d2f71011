/*
 * Ties a whole-number field to a QSpinBox, which enforces the limits.
 */
#include "formsdv/controls/spinner.h"

#include <QSpinBox>

namespace compras::forms {

Spinner::Spinner(const Place& place, int lowest, int highest)
    : Field(place, Kind::spinner, new QSpinBox, Int{lowest}, {}) {
  auto& box = widget_as<QSpinBox>();
  box.setRange(lowest, highest);
  box.setValue(lowest);
  box.setAlignment(Qt::AlignRight);
  // Connected last: with limits 5 to 10, setRange already moves the value from 0 to 5, which is no
  // edit.
  QObject::connect(&box, &QSpinBox::valueChanged, &box, [this] { edited(); });
}

void Spinner::enter() {
  widget_as<QSpinBox>().selectAll();
  Field::enter();
}

std::optional<Value> Spinner::typed() const { return Int{widget_as<QSpinBox>().value()}; }
void Spinner::show_value() { widget_as<QSpinBox>().setValue(static_cast<int>(as<Int>(stored()))); }

}  // namespace compras::forms
