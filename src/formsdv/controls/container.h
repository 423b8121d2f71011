#pragma once

#include <vector>

#include "formsdv/controls/control.h"

namespace compras::forms {

/// A control that holds others. By itself it is an invisible panel.
class Container : public Control {
 public:
  explicit Container(const Place& place);
  ~Container() override;

  /// Adds a `T` made of the arguments.
  template <typename T, typename... Arguments>
  T& add(std::string name, Rect bounds, Arguments&&... arguments) {
    auto control = std::make_unique<T>(Place{this, std::move(name), bounds},
                                       std::forward<Arguments>(arguments)...);
    T& added = *control;
    adopt(std::move(control));
    return added;
  }

  /// Destroys one of its members.
  void remove(Control& member);

  /// In the order of adding.
  std::vector<Control*> members() const;

  /// Its members, their members and so on, each container before what it holds.
  std::vector<Control*> descendants() const;

  /// Names match in any case. Null when it has no such member, or nothing of that name inside it.
  Control* member(std::string_view name) const;
  Control* find(std::string_view name) const;

  /// The widget on which its members stand.
  virtual QWidget& canvas() const { return widget(); }

  /// Refreshes every member.
  void refresh() override;

 protected:
  Container(const Place& place, Kind kind, QWidget* widget);

  virtual void members_changed() {}
  void destroy_members();

 private:
  void adopt(std::unique_ptr<Control> control);

  std::vector<std::unique_ptr<Control>> members_;
};

}  // namespace compras::forms
