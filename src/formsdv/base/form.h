#pragma once

#include "formsdv/controls/button.h"
#include "formsdv/controls/container.h"
#include "formsdv/controls/field.h"

class QEventLoop;
class QKeyEvent;
class QObject;

namespace compras::forms {

/// How a form's window looks and behaves.
struct WindowStyle {
  bool modal = false;
  bool closable = true;  ///< It has a close box, which acts as Escape.
  bool on_top = false;
  bool movable = true;  ///< A window that cannot be moved has no title bar.
};

/// A window of controls, centred when it is first shown. It owns the focus order: it takes Tab,
/// Enter and clicks, and asks the control that the user is on before they leave it.
///
/// A form is an object of its caller, who may adjust it, shows it, and reads it once it has hidden.
class Form : public Container {
 public:
  Form(App& app, std::string name, int width, int height, WindowStyle style = {});
  ~Form() override;

  App& app;
  Session& s;

  bool modal() const { return style_.modal; }
  void set_modal(bool modal) { style_.modal = modal; }

  /// The part of the window that holds the controls, and that its bounds measure.
  QWidget& canvas() const override { return *canvas_; }

  /// Puts a toolbar right above the controls. It belongs to the window until it is given another
  /// parent.
  void dock_above(QWidget& strip);

  /// Lets the user resize the window.
  void set_sizable();
  void set_size(int width, int height);
  Rect bounds() const override;
  void set_bounds(Rect bounds) override;

  /// The first time, refreshes it and puts the user on its first control. A modal form returns when
  /// it has hidden; but a handler of its own may hide it and show it again, and then both return at
  /// once.
  virtual void show();
  virtual void hide();
  bool shown() const { return shown_; }

  /// Serves the user until the form has hidden: the opener of a modeless form waits in here.
  void wait_until_hidden();

  /// Ends the form for good: hides it and runs `unload`, once.
  void destroy();
  bool destroyed() const { return destroyed_; }

  /// The control that the user is on; null when there is none.
  Control* active_control() const { return active_; }

  /// The control that a widget shows or is part of; null for the window's docked strips.
  Control* control_of(const QObject& target);

  /// Stores and validates the active control, as leaving it would.
  bool leave_active_control();

  /// What Tab and Shift+Tab do.
  enum class Direction { forward, backward };
  void move_focus(Direction direction);

  /// What Enter and Escape press. Without a default button Enter acts as Tab.
  void set_default_button(Button& button);
  void set_cancel_button(Button& button) { cancel_button_ = &button; }
  const Button* cancel_button() const { return cancel_button_; }

  /// Keeps an object that watches the form, for as long as the form is whole.
  void keep(std::unique_ptr<QObject> watcher);

  /// What a control source names; nothing when the form knows no such name.
  virtual std::optional<Binding> resolve(std::string_view ctrlsource);

  /// Why a control source may not hold that value, saying what it may; empty when it may.
  virtual std::string refusal_of(std::string_view ctrlsource, const Value& value) const {
    static_cast<void>(ctrlsource), static_cast<void>(value);
    return {};
  }

  /// The table whose columns users may add to the form, as "table.column"; null when it has none.
  virtual const Table* main_table() const { return nullptr; }

  /// Whether a control source names a column that tells the stored rows of the form's tables
  /// apart. Users may show such a column, but never type into it.
  virtual bool is_key(std::string_view) const { return false; }

  /// The table whose row the form's save carries for a field placed within `place`; null when
  /// what is typed there would be stored nowhere.
  virtual const Table* saved_table(const Control& /*place*/) const { return nullptr; }

  /// The column that a control source names among those that the form's save carries for a field
  /// placed within `place`; null when what is typed there under that source would be stored
  /// nowhere.
  virtual const AnyColumn* saved_column(const Control& /*place*/,
                                        std::string_view /*ctrlsource*/) const {
    return nullptr;
  }

 protected:
  /// The form sees every key before its controls. True swallows the key.
  virtual bool key_press(const QKeyEvent& key);

  /// It has become, or is no longer, the application's active form.
  virtual void activate() {}
  virtual void deactivate() {}

  /// Its last act. Run by `destroy`, not by the destructor.
  virtual void unload() {}

 private:
  friend class Control;
  friend class Container;
  friend class FormInput;

  static constexpr int kSmallest = 50;

  void show_caption() override;
  void show_state() override {}
  void focus(Control& control);
  void forget(const Control& control);
  void start();
  void fit_window();

  WindowStyle style_;
  QWidget* canvas_;
  std::vector<std::unique_ptr<QObject>> watchers_;
  Control* active_ = nullptr;
  Button* default_button_ = nullptr;
  Button* cancel_button_ = nullptr;
  QEventLoop* loop_ = nullptr;
  bool sizable_ = false;
  bool placed_ = false;
  bool started_ = false;
  bool shown_ = false;
  bool leaving_ = false;
  bool destroyed_ = false;
};

/// Whether it is that key, with neither Shift, Ctrl nor Alt.
bool is_plain(const QKeyEvent& key, int qt_key);

/// Whether it is either of the two Enter keys.
bool is_enter(const QKeyEvent& key);

}  // namespace compras::forms
