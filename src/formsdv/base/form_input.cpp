/*
 * Turns the keys, clicks, focus changes and close requests of one form's window into validation,
 * focus moves and button presses. eventFilter() picks out the window's events and handle() sends
 * each to its handler, which works on the form's active control and its default and cancel
 * buttons. A true answer keeps the event from the widget; false lets it through.
 */
#include "formsdv/base/form_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QWidget>

#include "formsdv/controls/grid.h"
#include "platform/ui/dialogs.h"

namespace compras::forms {
namespace {

bool is_input(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::FocusIn ||
         type == QEvent::Close;
}

// A key that a widget does not want comes by again for each of its parents.
bool is_first_to_get_keys(const QWidget& target) {
  // Handling such a repeat would run the form's key_press() again for the same key.
  const QWidget* focused = QApplication::focusWidget();
  return !focused || !target.isAncestorOf(focused) || focused == &target;
}

}  // namespace

bool is_enter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool is_plain(const QKeyEvent& key, int qt_key) {
  // The keypad flag is ignored, so a key on the numeric keypad still counts as plain.
  return key.key() == qt_key && !(key.modifiers() & ~Qt::KeypadModifier);
}

// The filter sits on the application, so it sees events for widgets added later too; eventFilter()
// discards those of other windows.
FormInput::FormInput(Form& form) : form_(form) { qApp->installEventFilter(this); }

bool FormInput::eventFilter(QObject* target, QEvent* event) {
  if (!is_input(event->type()) || !target->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*target);
  if (widget.window() != &form_.widget()) return false;

  // After a failure a key, click or close goes no further, while a focus change still reaches its
  // widget.
  bool used = event->type() != QEvent::FocusIn;  // What stands when the handler throws.
  form_.guard([&] { used = handle(widget, *event); });
  return used;
}

bool FormInput::handle(QWidget& target, QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
      return is_first_to_get_keys(target) && handle_key(static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
      return handle_press(target);
    case QEvent::FocusIn:
      // A click moves the focus before its press arrives, which is what decides.
      if (static_cast<QFocusEvent&>(event).reason() != Qt::MouseFocusReason) follow_focus(target);
      return false;
    default:
      // Qt must not close the window itself. A closable form treats the request as Escape, so both
      // take the same way out; otherwise nothing happens.
      event.ignore();
      if (form_.style_.closable) handle_key({QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier});
      return true;
  }
}

bool FormInput::handle_key(const QKeyEvent& key) {
  // The form comes first, so its override can take even F1, Tab or Escape from the handling below.
  if (form_.key_press(key)) return true;
  if (key.key() == Qt::Key_F1) {
    // As on the classic screens: the contents, or with Alt the window's own topic.
    const bool own = key.modifiers() & Qt::AltModifier;
    ui::show_help(*form_.s.desktop, own ? std::string_view(form_.name()) : std::string_view());
    return true;
  }
  if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
    // Ctrl+Tab is passed on to the widget only if the active control agrees to be left.
    if (key.modifiers() & Qt::ControlModifier) return !form_.leave_active_control();
    const bool back = key.key() == Qt::Key_Backtab || key.modifiers() & Qt::ShiftModifier;
    form_.move_focus(back ? Form::Direction::backward : Form::Direction::forward);
    return true;
  }
  if (is_enter(key)) return handle_enter(key);
  if (!is_plain(key, Qt::Key_Escape) || !form_.cancel_button_) return false;
  form_.cancel_button_->click();
  return true;
}

bool FormInput::handle_enter(const QKeyEvent& key) {
  Control* const active = form_.active_;
  const auto* grid = dynamic_cast<Grid*>(active);
  // Plain Enter belongs to the edit box's text; Ctrl+Enter carries on to the default button or the
  // next control.
  if (active && active->kind() == Kind::edit_box && !(key.modifiers() & Qt::ControlModifier)) {
    return false;
  }
  if (auto* button = dynamic_cast<Button*>(active)) {
    button->click();
  } else if (grid && grid->on_choose) {
    grid->on_choose();
  } else if (form_.default_button_) {
    form_.default_button_->click();
  } else {
    form_.move_focus(Form::Direction::forward);
  }
  return true;
}

bool FormInput::handle_press(QWidget& target) {
  Control* const pressed = form_.control_of(target);
  if (!pressed || pressed == form_.active_) return false;
  // A tab of a page frame counts even where its control cannot take the focus, because changing
  // page also leaves the active control.
  if (!pressed->can_take_focus() && !qobject_cast<QTabBar*>(&target)) return false;

  // The cancel button is exempt, so a value that fails validation cannot trap the user. For other
  // targets a refusal swallows the click and puts back the focus, which the click has already
  // moved.
  if (pressed != form_.cancel_button_ && !form_.leave_active_control()) {
    form_.active_->widget().setFocus();
    return true;
  }
  if (pressed->can_take_focus()) form_.focus(*pressed);
  return false;
}

// Brings the form's active control into line with a focus that moved by other means. Nothing is
// validated here.
void FormInput::follow_focus(QWidget& target) {
  Control* const focused = form_.control_of(target);
  if (focused && focused != form_.active_ && focused->can_take_focus()) form_.focus(*focused);
}

}  // namespace compras::forms
