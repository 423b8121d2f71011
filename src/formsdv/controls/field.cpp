/*
 * Keeps a field's stored value, its widget and its control source in step. A change by the user
 * enters through edited(), which marks it pending; write_buffer() reads it from the widget and
 * set_value() stores it. leave() does the same and then validates, so changed_ outlives pending_.
 */
#include "formsdv/controls/field.h"

#include "formsdv/base/form.h"
#include "formsdv/base/message_box.h"
#include "platform/values/scope_guard.h"

namespace compras::forms {

Field::Field(const Place& place, Kind kind, QWidget* widget, Value value, std::string source)
    : Control(place, kind, widget), ctrlsource(std::move(source)), value_(std::move(value)) {
  tab_stop = true;
}

Value Field::value() const { return pending_ ? typed().value_or(value_) : value_; }

std::optional<Binding> Field::binding() {
  return ctrlsource.empty() ? std::nullopt : form().resolve(ctrlsource);
}

void Field::show(Value value) {
  value_ = std::move(value);
  pending_ = false;
  // Filling the widget can set off its change signal, which edited() ignores while this is set.
  const auto showing = scoped_value(showing_, true);
  show_value();
}

void Field::set_value(Value value) {
  const std::optional<Binding> source = binding();
  if (!source) return show(std::move(value));
  source->write(value);
  source_picture_ = source->picture;
  // Read back, so that the field shows the value as the source now holds it.
  show(source->read());
}

void Field::refresh() {
  const std::optional<Binding> source = binding();
  if (!source) return;
  source_picture_ = source->picture;
  // This also clears pending_: typing not yet stored gives way to the value of the source.
  show(source->read());
}

bool Field::write_buffer() {
  if (!pending_) return true;
  std::optional<Value> value = typed();
  if (!value) return false;
  set_value(std::move(*value));
  return true;
}

bool Field::leave() {
  if (!write_buffer()) {
    const bool date = std::holds_alternative<Date>(value_);
    message_box(form().app, date ? "Fecha no válida" : "Número no válido", "Atención",
                Icon::exclamation);
    return false;
  }
  // What the user typed; a value stored before is said only when the row is saved, so that it can
  // still be looked through.
  if (const std::string refusal = changed_ ? form().refusal_of(ctrlsource, value_) : "";
      !refusal.empty()) {
    message_box(form().app, refusal, "Atención", Icon::exclamation);
    return false;
  }
  if (on_valid && !on_valid()) return false;
  // Cleared only once validation has passed, so after a refusal the next attempt to leave checks
  // the value again.
  if (std::exchange(changed_, false) && user_code) user_code();
  return true;
}

void Field::edited() {
  if (showing_) return;
  guard([this] {
    // Puts the stored value back over the user's change.
    if (sololectura_) return show(value_);
    pending_ = changed_ = true;
    const bool typed_in =
        kind() == Kind::text_box || kind() == Kind::edit_box || kind() == Kind::spinner;
    // A choice, such as a tick, is complete at once; typing stays pending until write_buffer() is
    // called.
    if (!typed_in) write_buffer();
    if (on_change) on_change();
  });
}

void Field::set_sololectura(bool read_only) {
  sololectura_ = read_only;
  show_read_only();
}

}  // namespace compras::forms
