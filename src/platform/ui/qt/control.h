#pragma once

#include <QObject>

#include <memory>
#include <optional>

#include "platform/ui/items.h"
#include "platform/ui/qt/keystroke.h"

namespace compras::ui {

class Control;
class Shell;

/// What controls ask of their window. They ask from inside Qt's events, so all of it is queued.
class ControlHost {
 public:
  virtual Shell& shell() = 0;
  virtual void post(Action task) = 0;

  /// Moves the focus to the control, if the rules let it, and then runs `then`.
  virtual void post_click(Control& control, Action then) = 0;

  /// Ends the window in the name of a button.
  virtual void close_by(const Control& button) = 0;

 protected:
  ~ControlHost() = default;
};

/// An item of a running window, and the widget that shows it.
class Control : public QObject {
 public:
  enum class Role {
    passive,  ///< Only shows something.
    trigger,
    field,
    button,
    escape_button,  ///< Leaves what is being typed unstored and untested.
    tool,           ///< A toolbar's button.
    list,
  };

  struct Traits {
    Role role = Role::passive;
    std::string name{};
    Text status{};
    Rule when{};
    Rule valid{};
    Flag enabled = true;
    bool tab_stop = true;
  };

  /// `widget` is null for a trigger, and otherwise belongs to the layout that it is put in.
  Control(Traits given, QWidget* widget);

  QWidget* widget() const { return widget_; }
  bool takes_focus() const;

  /// Shows the present state of what it is bound to.
  virtual void redraw() {}

  /// The focus has entered it, or has come back to it after a refusal.
  virtual void enter() {}
  virtual void leave() {}
  virtual QWidget* focus_target() const { return widget_; }

  /// Puts what has been typed into the variable; when it cannot, answers why.
  virtual std::optional<std::string> store() { return std::nullopt; }

  /// Whether it has used the key, which otherwise may move the focus.
  virtual bool press(const Keystroke&) { return false; }

  /// What that access key does after bringing the focus here; nothing when it is not its own.
  virtual Action access(const std::string& /*key*/) { return {}; }

  /// What pressing a button does.
  virtual void activate() {}

  const Traits traits;

 private:
  QWidget* widget_;
};

using ControlPointer = std::unique_ptr<Control>;

ControlPointer make_control(const Field& field, ControlHost& host);
ControlPointer make_control(const Output& output, ControlHost& host);
ControlPointer make_control(const Options& options, ControlHost& host);
ControlPointer make_control(const Trigger& trigger, ControlHost& host);
ControlPointer make_control(const Button& button, ControlHost& host);
ControlPointer make_control(const Indicator& indicator, ControlHost& host);
ControlPointer make_control(const Label& label, ControlHost& host);
ControlPointer make_control(const List& list, ControlHost& host);
ControlPointer make_tool(const Button& button, ControlHost& host);
ControlPointer make_check_box(const Field& field, ControlHost& host);

/// The traits of a field, an option group or anything else that the user edits.
template <typename Editable>
Control::Traits traits_of(const Editable& item) {
  return {Control::Role::field, item.name, item.status, item.when, item.valid, item.enabled};
}

}  // namespace compras::ui
