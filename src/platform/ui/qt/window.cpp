/*
 * Passes a window's calls on to the `FormLoop` that lives on the stack of `run`. `loop_` points to
 * it only meanwhile, so outside `run` most calls do nothing or answer a default. Only `disabled_`
 * is kept without a loop, which lets `enable` come before `run`.
 */
#include "platform/ui/window.h"

#include "platform/ui/qt/form_loop.h"
#include "platform/ui/qt/list_control.h"
#include "platform/ui/qt/menu_view.h"
#include "platform/values/scope_guard.h"

namespace compras::ui {

Ending Window::run(const Form& form) {
  FormLoop loop(*this, form);
  for (const std::string& name : disabled_) loop.control(name);  // Throws on a misspelt one.
  const auto running = scoped_value(loop_, &loop);
  return loop.run();
}

void Window::close() {
  if (loop_) loop_->close({});
}

void Window::focus(std::string name) {
  if (loop_) loop_->redirect(name);
}

std::string Window::focused() const { return loop_ ? loop_->focused() : ""; }

Leaving Window::leaving() const { return loop_ ? loop_->leaving() : Leaving::forward; }

void Window::enable(const std::string& name, bool enabled) {
  // Looks the name up first, so that an unknown one throws before the set changes. Without a loop,
  // `run` checks it later.
  if (loop_) loop_->control(name);
  if (enabled) {
    disabled_.erase(name);
  } else {
    disabled_.insert(name);
  }
}

void Window::set_keys(KeyMap keys) {
  if (loop_) loop_->set_keys(keys);
}

void Window::set_menu(Menu menu) {
  if (loop_) loop_->menu().set_menu(std::move(menu));
}

void Window::reload(const std::string& list, Position position) {
  if (loop_) loop_->list(list).reload(position);
}

std::optional<ListRow> Window::current_row(const std::string& list) const {
  return loop_ ? loop_->list(list).current_row() : std::nullopt;
}

}  // namespace compras::ui
