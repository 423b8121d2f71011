/*
 * Owns the controls inside a control and finds them by name. A new one is numbered and stored by
 * adopt(), and both adding and removing end in members_changed(), where a derived container can
 * rearrange itself. Searches and refreshes work on lists of plain pointers, which own nothing.
 */
#include "formsdv/controls/container.h"

#include <QWidget>

#include <algorithm>

#include "formsdv/base/form.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

// When names repeat, the first in the given order wins.
Control* named(const std::vector<Control*>& controls, std::string_view name) {
  const auto found = std::ranges::find(
      controls, lower(name), [](const Control* control) { return lower(control->name()); });
  return found == controls.end() ? nullptr : *found;
}

}  // namespace

Container::Container(const Place& place) : Control(place, Kind::container, new QWidget) {}
Container::Container(const Place& place, Kind kind, QWidget* widget)
    : Control(place, kind, widget) {}
// The members go before the widget held by the base class, so each deletes its own widget while
// the parent widget still stands, and Qt does not delete it a second time.
Container::~Container() = default;

void Container::adopt(std::unique_ptr<Control> control) {
  control->tab_index = static_cast<int>(members_.size()) + 1;
  members_.push_back(std::move(control));
  members_changed();
}

void Container::remove(Control& member) {
  form().forget(member);
  // The control must be a member of this container: the result is used without a test for the end.
  const auto place = std::ranges::find(members_, &member, &std::unique_ptr<Control>::get);
  // Its widget sends events as it goes, by when the members must be in order again.
  const std::unique_ptr<Control> leaving = std::move(*place);
  members_.erase(place);
  members_changed();
}

// The list is already empty while the controls are destroyed, so a call to members() in the
// meantime finds none of them.
void Container::destroy_members() { const auto leaving = std::exchange(members_, {}); }

std::vector<Control*> Container::members() const {
  std::vector<Control*> controls;
  for (const auto& member : members_) controls.push_back(member.get());
  return controls;
}

std::vector<Control*> Container::descendants() const {
  std::vector<Control*> controls;
  for (const auto& member : members_) {
    controls.push_back(member.get());
    // With A holding B, and C after A, the result is A, B, C.
    if (const auto* container = dynamic_cast<const Container*>(member.get())) {
      std::ranges::copy(container->descendants(), std::back_inserter(controls));
    }
  }
  return controls;
}

Control* Container::member(std::string_view name) const { return named(members(), name); }
Control* Container::find(std::string_view name) const { return named(descendants(), name); }

void Container::refresh() {
  for (Control* member : members()) member->refresh();
}

}  // namespace compras::forms
