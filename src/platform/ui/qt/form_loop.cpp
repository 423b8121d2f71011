/*
 * Runs one window as a modal loop: it takes keys, posted tasks and timeouts from its input layer
 * one at a time until an ending is set. Each event goes through perform(), which does the work,
 * settles the focus and redraws. Focus moves by a fixed path: store the typed text, ask the
 * current control's valid rule, ask the target's when rule, then hand over. Rules may call close()
 * or redirect() at many points, so the steps test diverted() and stop when it is true. The tab
 * order, current_ and redirect_ are the state they share.
 */
#include "platform/ui/qt/form_loop.h"

#include <QApplication>
#include <QBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "platform/ui/dialogs.h"
#include "platform/ui/qt/layout.h"
#include "platform/ui/qt/list_control.h"
#include "platform/ui/qt/menu_view.h"
#include "platform/ui/qt/notices.h"
#include "platform/ui/qt/shell.h"
#include "platform/values/overloaded.h"
#include "platform/values/scope_guard.h"

namespace compras::ui {

using Role = Control::Role;

namespace {

Sheet::Kind kind_of(const Form& form) {
  if (form.frame == Frame::screen) return Sheet::Kind::screen;
  // Only a dialog whose whole body is a list can be resized; a frame of screen wins over both.
  const bool is_list = std::holds_alternative<List>(form.body.node().kind);
  return is_list ? Sheet::Kind::resizable_dialog : Sheet::Kind::dialog;
}

}  // namespace

// Opening and drawing

FormLoop::FormLoop(Window& window, const Form& form)
    : window_(window),
      form_(form),
      title_{.text = form.title},
      sheet_(window.desktop_.shell(), kind_of(form)),
      layer_(window.desktop_.shell().input(), sheet_.root(), [this] { redraw(); }) {
  // The order matters: the tab order is made from the controls that build() creates.
  build();
  arrange_tab_order();
  set_keys(form.keys);
}

Shell& FormLoop::shell() { return window_.desktop_.shell(); }

void FormLoop::build() {
  auto* column = new QVBoxLayout(&sheet_.page());
  column->setContentsMargins({});
  column->setSpacing(0);
  menu_ = new MenuView([this](Action chosen) {
    // Posted, so the action runs from the loop inside perform() and not within the menu's own
    // callback. store() comes first so that the action sees what was just typed, and a refused
    // text cancels it.
    post([this, chosen] {
      if (chosen && store()) chosen();
    });
  });
  column->addWidget(menu_);
  menu_->set_menu(form_.menu);

  LayoutBuilder builder(*this, controls_);
  const bool screen = sheet_.fills_main_window();
  // Built before the toolbar, though placed below it, so the body's controls come first in
  // controls_ and so in the default tab order.
  const Block body = builder.build(form_.body);
  if (screen || !form_.toolbar.empty()) {
    column->addWidget(builder.build_toolbar(form_.toolbar, screen ? &title_ : nullptr));
  }
  auto* margins = new QVBoxLayout;
  const bool gripped = kind_of(form_) == Sheet::Kind::resizable_dialog;
  margins->setContentsMargins(screen ? QMargins(10, 8, 10, 6)
                                     : QMargins(16, 14, 16, gripped ? 0 : 14));
  margins->addWidget(body.widget);
  column->addLayout(margins, 1);
}

void FormLoop::arrange_tab_order() {
  // Named controls come first and the rest follow in build order: A, B, C with a tab order of just
  // C gives C, A, B. An unknown name throws from control().
  for (const std::string& name : form_.tab_order) tab_order_.push_back(&control(name));
  for (const ControlPointer& other : controls_) {
    if (std::ranges::find(tab_order_, other.get()) == tab_order_.end()) {
      tab_order_.push_back(other.get());
    }
  }
}

void FormLoop::set_keys(const KeyMap& keys) {
  keys_.clear();
  for (const auto& [name, action] : keys) keys_.emplace_back(Keystroke::named(name), action);
}

Control& FormLoop::control(const std::string& name) const {
  for (const ControlPointer& candidate : controls_) {
    if (candidate->traits.name == name) return *candidate;
  }
  throw std::logic_error("The window has no item named " + name);
}

ListControl& FormLoop::list(const std::string& name) const {
  // Asking for a control that is not a list throws std::bad_cast.
  return dynamic_cast<ListControl&>(control(name));
}

std::string FormLoop::focused() const {
  // While a when rule runs, the control being tested counts as focused, although it does not have
  // the focus yet.
  const Control* control = tested_ ? tested_ : current_;
  return control ? control->traits.name : "";
}

bool FormLoop::is_enabled(const Control& control) const {
  return !window_.disabled_.contains(control.traits.name) && control.traits.enabled();
}

void FormLoop::redraw() {
  sheet_.set_title(to_qt(form_.title()));
  menu_->redraw();
  for (const ControlPointer& control : controls_) {
    QWidget* widget = control->widget();
    if (!widget) continue;
    control->redraw();
    widget->setEnabled(is_enabled(*control));
    const QString status = to_qt(control->traits.status());
    // Qt sends a change event for each setToolTip() call, so equal texts are skipped.
    if (widget->toolTip() != status) widget->setToolTip(status);
  }
  // Puts the keyboard focus back on current_ if Qt has moved it, for instance off a disabled
  // widget. An open popup is left alone.
  if (current_ && !QApplication::activePopupWidget()) current_->focus_target()->setFocus();
  const std::string status = current_ ? current_->traits.status() : "";
  shell().notices().set_hint(status.empty() ? form_.status : status, false);
}

// The loop

Ending FormLoop::run() {
  // Clears the hint however run() ends, by an exception too.
  const ScopeGuard clear_status([this] { shell().notices().set_hint({}, true); });
  for (const ControlPointer& control : controls_) {
    if (control->traits.role == Role::list) {
      static_cast<ListControl&>(*control).reload(Window::Position::start);
    }
  }
  redraw();
  sheet_.show();
  if (form_.on_start) form_.on_start();
  perform([this] {
    // on_start may have closed the window or chosen a control. Then the walk is skipped, and
    // settle_focus() follows the choice.
    if (!diverted()) walk(0, Way::quietly);
  });
  while (!ending_) {
    const Input::Event event = layer_.next(form_.timeout);
    perform([&] {
      std::visit(
          Overloaded{[this](const Keystroke& key) { on_key(key); },
                     [](const Action& task) { task(); }, [this](Input::TimedOut) { on_timeout(); }},
          event);
    });
  }
  return *ending_;
}

/// One piece of work, and all that follows from it.
void FormLoop::perform(const Action& work) {
  shell().guard([&] {
    work();
    settle_focus();
  });
  shell().check_quit();
  // Normally already null here, unless the window is ending. It clears what an interrupted
  // settle_focus() left behind, which would otherwise divert the next event.
  redirect_ = nullptr;
  if (!ending_) shell().guard([this] { redraw(); });
}

void FormLoop::on_key(const Keystroke& key) {
  // The order of these tests is the priority of the keys. Bound keys come first and can take over
  // even Escape or Tab; Alt combinations are tried before the control, which would otherwise type
  // them.
  if (on_hot_key(key)) return;
  if (key.is(Qt::Key_Escape)) return on_escape();
  if (key.is(Qt::Key_Tab)) return tab(Way::forward);
  if (key.key == Qt::Key_Backtab) return tab(Way::backward);
  if (key.is(Qt::Key_F10)) return menu_->open({});
  if (key.key == Qt::Key_F1) {
    return show_help(window_.desktop_, key.modifiers & Qt::AltModifier ? form_.help : "");
  }
  if (key.modifiers == Qt::AltModifier) return on_access_key(key);
  if (current_ && current_->press(key)) return;
  if (key.is(Qt::Key_Return) || key.is(Qt::Key_Down)) return tab(Way::forward);
  if (key.is(Qt::Key_Up)) return tab(Way::backward);
  // A list keeps Left and Right, and bare letters, from moving the focus or pressing a button.
  if (current_ && current_->traits.role == Role::list) return;
  if (key.is(Qt::Key_Right)) return tab(Way::forward);
  if (key.is(Qt::Key_Left)) return tab(Way::backward);
  // Where nothing is typed, a bare letter is an access key.
  if (!(key.modifiers & ~Qt::ShiftModifier)) on_access_key(key);
}

bool FormLoop::on_hot_key(const Keystroke& key) {
  const auto bound =
      std::ranges::find_if(keys_, [&](const auto& binding) { return key.matches(binding.first); });
  if (bound == keys_.end()) return false;
  const Action action = bound->second;  // It may replace the keys.
  if (key.is(Qt::Key_Escape) && current_ && current_->store()) {
    current_->leave();  // Escape must work on any text: what cannot be stored is dropped.
  }
  // An empty action turns a key off: the typed text is still stored and the key counts as handled.
  if (store() && action) action();
  return true;
}

void FormLoop::on_access_key(const Keystroke& key) {
  // Up to this code Qt's key numbers equal Latin-1 characters, so the conversion to QChar holds.
  // Function and cursor keys lie above it.
  if (key.key <= 0 || key.key > Qt::Key_ydiaeresis) return;
  const std::string letter = QString(QChar(key.key)).toStdString();
  for (Control* control : tab_order_) {
    const Action action = control->access(letter);
    // A disabled control does not use up its letter; a later one in the tab order can still answer
    // to it.
    if (action && is_enabled(*control)) return click(*control, action);
  }
  if (key.modifiers == Qt::AltModifier) menu_->open(letter);
}

void FormLoop::on_escape() {
  for (const ControlPointer& control : controls_) {
    if (control->traits.role == Role::escape_button && is_enabled(*control)) {
      return control->activate();
    }
  }
  close({.cause = Ending::Cause::escaped});
}

void FormLoop::on_timeout() {
  if (form_.on_timeout) return form_.on_timeout();
  close({.cause = Ending::Cause::timed_out});
}

void FormLoop::post_click(Control& control, Action then) {
  // The task keeps a reference to the control. That holds because layer_ drops its tasks when
  // destroyed, and it is declared after controls_ and so destroyed before them.
  post([this, &control, then = std::move(then)] { click(control, then); });
}

void FormLoop::click(Control& control, const Action& then) {
  // The click has waited in the queue, and the control may have been disabled since.
  if (!is_enabled(control)) return;
  const Role role = control.traits.role;
  if (role == Role::tool) {
    // A tool needs the current control to be valid but does not take the focus from it.
    if (!leave(Leaving::for_toolbar) || !admits(control)) return;
  } else if (&control != current_ && role != Role::escape_button) {
    if (!leave(role == Role::list ? Leaving::for_list : Leaving::for_item)) return;
    // Asked again because the valid rule run by leave() may have changed the answer.
    if (!is_enabled(control) || !admits(control)) {
      // With no other target chosen by a rule, settle_focus() returns to the control the user came
      // from.
      if (!redirect_) redirect_ = current_;
      return;
    }
    give_focus(control);
    if (role != Role::list) control.enter();
  }
  if (then) then();
}

// The focus

/// Whether what is being typed is now in its variable. The user is told when it is not.
bool FormLoop::store() {
  const auto refusal = current_ ? current_->store() : std::nullopt;
  if (!refusal) return true;
  window_.desktop_.wait_window_nowait(*refusal);
  current_->enter();
  return false;
}

/// Whether the focus may go on to where it was bound.
bool FormLoop::leave(Leaving destination) {
  if (!current_) return true;
  if (!store()) return false;
  // Set before the valid rule runs, so the rule can ask leaving() where the focus is bound. The
  // text is stored before that, because the rule looks at variables.
  leaving_ = destination;
  const bool valid = current_->traits.valid();
  // A rule that has already sent the focus elsewhere must not have the old control entered again.
  if (!valid && !diverted()) current_->enter();
  return valid && !diverted();
}

bool FormLoop::admits(Control& control) {
  const auto testing = scoped_value(tested_, &control);
  return control.traits.when() && !diverted();
}

void FormLoop::give_focus(Control& control) {
  // The widget may still be disabled from the last redraw, and Qt gives no focus to a disabled
  // one.
  control.widget()->setEnabled(true);
  // The focus moves before the old control's leave(), whose set_text() would otherwise select its
  // text again.
  control.focus_target()->setFocus();
  if (current_) current_->leave();
  current_ = &control;
  control.redraw();
  shell().notices().set_hint(control.traits.status(), true);
}

std::ptrdiff_t FormLoop::place_of(const Control* control) const {
  return std::ranges::find(tab_order_, control) - tab_order_.begin();
}

void FormLoop::tab(Way way) {
  const bool forward = way == Way::forward;
  if (!leave(forward ? Leaving::forward : Leaving::backward)) return;
  walk(current_ ? place_of(current_) + (forward ? 1 : -1) : 0, way);
}

/// Gives the focus to the first item from that place on that takes it, in one round at most.
void FormLoop::walk(std::ptrdiff_t from, Way way) {
  const std::ptrdiff_t size = std::ssize(tab_order_);
  for (std::ptrdiff_t k = 0; k < size && !diverted(); ++k) {
    // Adding twice the size keeps the remainder from going negative. Going back from the first of
    // 5 controls, from is -1 and (-1 + 10) % 5 gives 4, the last.
    Control& control = *tab_order_[(from + (way == Way::backward ? -k : k) + 2 * size) % size];
    if (!control.traits.tab_stop || !is_enabled(control)) continue;
    // A trigger's when rule is run for its effects, not its answer. If it diverts the focus, the
    // loop stops.
    if (control.traits.role == Role::trigger && way == Way::forward) admits(control);
    if (control.takes_focus() && admits(control)) {
      give_focus(control);
      return control.enter();
    }
  }
}

/// Follows the rules that have sent the focus elsewhere, and takes it off a disabled item.
void FormLoop::settle_focus() {
  for (std::size_t hops = 0; redirect_ && !ending_; ++hops) {
    // Stops rules that send the focus to each other endlessly. With 3 controls, four redirects are
    // followed and a fifth throws.
    if (hops > tab_order_.size()) throw std::logic_error("The rules pass the focus round for ever");
    // Cleared before the target is tried, since walk() does nothing while a redirect is pending. A
    // new one set by its rules makes the next hop.
    Control& target = *std::exchange(redirect_, nullptr);
    if (target.traits.tab_stop) {
      walk(place_of(&target), Way::forward);
    } else {
      // walk() would pass over a control that is not a tab stop, so it gets the focus directly,
      // without its when rule.
      give_focus(target);
      target.enter();
    }
  }
  if (!ending_ && current_ && !is_enabled(*current_)) walk(place_of(current_), Way::quietly);
}

}  // namespace compras::ui
