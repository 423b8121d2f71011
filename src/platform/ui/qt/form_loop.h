#pragma once

#include <vector>

#include "platform/ui/qt/control.h"
#include "platform/ui/qt/input.h"
#include "platform/ui/qt/sheet.h"
#include "platform/ui/window.h"

namespace compras::ui {

class ListControl;
class MenuView;

/// One run of a window: its controls, its focus and its modal loop.
class FormLoop final : private ControlHost {
 public:
  FormLoop(Window& window, const Form& form);

  Ending run();

  void close(Ending ending) { ending_ = std::move(ending); }
  void redirect(const std::string& name) { redirect_ = &control(name); }
  std::string focused() const;
  Leaving leaving() const { return leaving_; }
  void set_keys(const KeyMap& keys);
  MenuView& menu() const { return *menu_; }
  Control& control(const std::string& name) const;
  ListControl& list(const std::string& name) const;

 private:
  /// Whether the triggers on the focus's way run: only when it goes forward by a key or a rule.
  enum class Way { forward, backward, quietly };

  Shell& shell() override;
  void post(Action task) override { layer_.post(std::move(task)); }
  void post_click(Control& control, Action then) override;
  void close_by(const Control& button) override { close({.button = button.traits.name}); }

  void build();
  void arrange_tab_order();
  void redraw();
  void perform(const Action& work);

  void on_key(const Keystroke& key);
  bool on_hot_key(const Keystroke& key);
  void on_access_key(const Keystroke& key);
  void on_escape();
  void on_timeout();
  void click(Control& control, const Action& then);

  bool is_enabled(const Control& control) const;
  bool diverted() const { return ending_ || redirect_; }
  bool store();
  bool leave(Leaving destination);
  bool admits(Control& control);
  void give_focus(Control& control);
  void tab(Way way);
  void walk(std::ptrdiff_t from, Way way);
  void settle_focus();
  std::ptrdiff_t place_of(const Control* control) const;

  Window& window_;
  const Form& form_;
  const Label title_;
  std::vector<ControlPointer> controls_;  // They outlive the widgets, whose events they watch.
  Sheet sheet_;
  Input::Layer layer_;
  MenuView* menu_ = nullptr;
  std::vector<Control*> tab_order_;
  std::vector<std::pair<Keystroke, Action>> keys_;

  Control* current_ = nullptr;
  Control* tested_ = nullptr;  // Whose when-test is running.
  Control* redirect_ = nullptr;
  Leaving leaving_ = Leaving::forward;
  std::optional<Ending> ending_;
};

}  // namespace compras::ui
