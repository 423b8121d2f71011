#pragma once

#include <optional>

#include "formsdv/controls/control.h"
#include "platform/values/picture.h"

namespace compras::forms {

/// What a control source names: a column of a current row, or a variable.
struct Binding {
  /// Never NULL: the type of its value is the type of the field.
  std::function<Value()> read;
  std::function<void(const Value&)> write;
  Picture picture;  ///< For a field without a mask of its own.
};

/// A control that holds a value, its own or that of its control source.
class Field : public Control {
 public:
  /// What it shows, typing included when that makes sense as a value.
  Value value() const;

  /// Shows the value and stores it in the control source.
  void set_value(Value value);

  void refresh() override;
  bool write_buffer() override;

  /// Stores the value, then asks `on_valid`. Says so when the typing makes no sense.
  bool leave() override;

  /// A dotted name, "proveedo.nombre", that `Form::resolve` knows; empty when it is not bound.
  std::string ctrlsource;

  bool sololectura() const { return sololectura_; }
  void set_sololectura(bool read_only);

  bool lNoCurCapa = false;       ///< It keeps its control source in a form with a business layer.
  bool lUltimo = false;          ///< It is the last field of its container.
  std::optional<int> SQLIndice;  ///< The index that orders the moves from it, counted from 0.

  /// After each change that the user makes.
  std::function<void()> on_change;

  /// When the user leaves it, with the value stored. False keeps them there.
  std::function<bool()> on_valid;

  /// Whether the user has changed its value since it was last validated.
  bool changed() const { return changed_; }

 protected:
  Field(const Place& place, Kind kind, QWidget* widget, Value value, std::string source);

  /// The value in the widget; nothing when the typing makes no sense.
  virtual std::optional<Value> typed() const = 0;
  virtual void show_value() = 0;
  virtual void show_read_only() {}

  /// For the widget's signal that the user has changed it.
  void edited();

  const Value& stored() const { return value_; }
  const Picture& source_picture() const { return source_picture_; }

 private:
  std::optional<Binding> binding();
  void show(Value value);

  Value value_;
  Picture source_picture_;
  bool sololectura_ = false;
  bool showing_ = false;
  bool pending_ = false;  // The widget holds a change that is not stored yet.
  bool changed_ = false;
};

}  // namespace compras::forms
