#pragma once

// The objects of a form: named, placed by coordinates and changeable by property, so that users
// can restyle them. Each owns the widget that shows it, and belongs to its container:
//
//   Label& Label1 = add<Label>("Label1", {15, 40, 90}, "Nombre:");
//   TextBox& txtNombre = add<TextBox>("txtNombre", {110, 40, 300}, "proveedo.nombre");
//
// In a caption, "\<" marks the access key.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "formsdv/app.h"

class QWidget;

namespace compras::forms {

class Container;

/// In pixels, from the corner of the container.
struct Rect {
  static constexpr int kRowHeight = 24;

  int left = 0;
  int top = 0;
  int width = 100;
  int height = kRowHeight;

  bool operator==(const Rect&) const = default;
};

struct Font {
  std::string name;
  int size = 9;
  bool bold = false;
  bool italic = false;

  bool operator==(const Font&) const = default;
};

enum class Kind {
  form,
  container,
  page_frame,
  page,
  label,
  text_box,
  edit_box,
  check_box,
  list_box,
  combo_box,
  spinner,
  button,
  grid,
  column,
  image,
  progress,
};

/// Where a new control goes: the first argument of every control, which `Container::add` gives.
struct Place {
  Container* parent;
  std::string name;
  Rect bounds;
};

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }

  /// Its class as the customisation tables name it, in lower case.
  virtual std::string_view class_name() const;
  /// The kind of control that its class builds on, named as `class_name` names it.
  std::string_view base_class() const;

  /// Null for a form.
  Container* parent() const { return parent_; }
  Form& form();

  /// The names from the form down to this control, joined by ".".
  std::string jerarquia() const;

  QWidget& widget() const { return *widget_; }

  /// Runs what a widget's signal or event asks for, since no exception may cross Qt.
  void guard(const std::function<void()>& action);

  virtual Rect bounds() const;
  virtual void set_bounds(Rect bounds);

  /// Only forms, pages, labels, buttons, check boxes and grid columns show it.
  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption);

  /// Each is the control's own setting, whatever its containers say.
  bool visible() const { return visible_; }
  bool enabled() const { return enabled_; }
  void set_visible(bool visible);
  void set_enabled(bool enabled);

  Font font() const;
  Colour forecolor() const;
  Colour backcolor() const;
  /// Whether it paints a background of its own. Labels, check boxes and containers start without
  /// one, and show what lies behind them until they are given a colour.
  bool has_backcolor() const;
  void set_font(const Font& font);
  void set_forecolor(Colour colour);
  void set_backcolor(Colour colour);

  /// Shown as its tooltip and its status text.
  void set_tooltip(std::string_view text);

  /// Whether the user can stand on it now: it takes input, and neither it nor a container of it is
  /// hidden or disabled.
  bool can_take_focus() const;

  /// Turns to its page and puts the user on it, storing but not validating the control left.
  void set_focus();

  /// Shows the current state of what it is bound to.
  virtual void refresh() {}

  /// Stores what has been typed. False when it cannot be stored.
  virtual bool write_buffer() { return true; }

  /// The user wants to leave it. False keeps them there.
  virtual bool leave() { return true; }

  /// The user has arrived on it.
  virtual void enter();

  /// Its place among the controls of its container, from 1; at first, the order of adding.
  int tab_index = 0;
  bool tab_stop = false;

  std::function<void()> on_enter;

  /// What the user wrote for it in the designer: run after a click or after a changed value.
  std::function<void()> user_code;

 protected:
  /// Takes the widget over.
  Control(const Place& place, Kind kind, QWidget* widget);

  template <typename Widget>
  Widget& widget_as() const {
    return static_cast<Widget&>(*widget_);
  }

  virtual void show_caption() {}
  virtual void show_state();

 private:
  Container* parent_;
  std::string name_;
  Kind kind_;
  std::unique_ptr<QWidget> widget_;
  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
};

}  // namespace compras::forms
