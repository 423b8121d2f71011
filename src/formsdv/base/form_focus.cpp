// The form's focus order.

#include <QPushButton>

#include <algorithm>

#include "formsdv/base/form.h"
#include "formsdv/controls/page_frame.h"
#include "platform/values/scope_guard.h"

namespace compras::forms {
namespace {

// Every control of the pages that are showing, by the tab indexes of each level.
void collect_in_order(const Container& container, std::vector<Control*>& order) {
  // Of a page frame only one page is followed, and an active page below 1 counts as page 1. A
  // container comes before its own members in the order.
  std::vector<Control*> members = container.members();
  if (container.kind() == Kind::page_frame && !members.empty()) {
    const auto& frame = static_cast<const PageFrame&>(container);
    members = {&frame.page(std::max(frame.active_page(), 1))};
  }
  // Stable, so members with equal tab indexes keep the order in which the container lists them.
  std::ranges::stable_sort(members, {}, &Control::tab_index);
  for (Control* member : members) {
    order.push_back(member);
    if (const auto* inner = dynamic_cast<Container*>(member)) collect_in_order(*inner, order);
  }
}

// Tab skips read-only fields, although a click may still land on one that can take the focus.
bool is_stop(const Control* control) {
  const auto* field = dynamic_cast<const Field*>(control);
  return control->tab_stop && control->can_take_focus() && !(field && field->sololectura());
}

}  // namespace

void Form::move_focus(Direction direction) {
  Control* const from = active_;
  // Validating may itself send the user somewhere.
  if (!leave_active_control() || active_ != from) return;

  std::vector<Control*> order;
  collect_in_order(*this, order);
  if (direction == Direction::backward) std::ranges::reverse(order);
  // Puts the starting control last, so it is chosen again only when there is no other stop. From B
  // in A B C D, forward searches C D A B and backward A D C B. Without a starting control the
  // search begins at the front.
  if (const auto here = std::ranges::find(order, from); here != order.end()) {
    std::ranges::rotate(order, here + 1);
  }
  if (const auto next = std::ranges::find_if(order, is_stop); next != order.end()) focus(**next);
}

bool Form::leave_active_control() {
  // With no active control there is nothing to refuse. A call made while leave() is still running
  // answers true instead of validating again.
  if (!active_ || leaving_) return true;
  const auto leaving = scoped_value(leaving_, true);
  return active_->leave();
}

void Form::focus(Control& control) {
  // This stores the old control's buffer but does not validate it; callers that must validate call
  // leave_active_control() first.
  if (active_ && active_ != &control) active_->write_buffer();
  // Set before setFocus(), so that follow_focus() finds the control already active and does not
  // enter it a second time.
  active_ = &control;
  control.widget().setFocus();
  control.enter();
}

void Form::forget(const Control& control) {
  // Climbs from the active control through its parents, so forgetting a container also clears an
  // active control inside it.
  for (const Control* inside = active_; inside; inside = inside->parent()) {
    if (inside == &control) active_ = nullptr;
  }
  if (default_button_ == &control) default_button_ = nullptr;
  if (cancel_button_ == &control) cancel_button_ = nullptr;
}

void Form::set_default_button(Button& button) {
  default_button_ = &button;
  static_cast<QPushButton&>(button.widget()).setDefault(true);
}

Control* Form::control_of(const QObject& target) {
  const std::vector<Control*> controls = descendants();
  // The search climbs from the widget, so the nearest enclosing control wins. Reaching the canvas
  // without a match gives the form itself.
  for (const QObject* object = &target; object; object = object->parent()) {
    if (object == canvas_) return this;
    for (Control* control : controls) {
      if (&control->widget() == object) return control;
    }
  }
  return nullptr;
}

}  // namespace compras::forms
