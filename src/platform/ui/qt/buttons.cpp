// The controls that are pressed: buttons, check boxes and option groups.

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/ui/qt/control.h"
#include "platform/ui/qt/shell.h"
#include "platform/ui/qt/style.h"

namespace compras::ui {
namespace {

// A push button or a toolbar button. It keeps a reference to its declaration, which must therefore
// outlive it: the caption is read again for access keys, and the picture at each redraw.
class ButtonControl : public Control {
 public:
  ButtonControl(const Button& button, Role role, QAbstractButton* view, ControlHost& host)
      : Control({role, button.name, button.status, button.when, {}, button.enabled}, view),
        button_(button),
        host_(host) {
    view->setText(qt_caption(button.caption));
    // A mouse click is queued through the host, which first moves the focus here if the rules
    // allow; press calls activate at once.
    connect(view, &QAbstractButton::clicked, this,
            [this] { host_.post_click(*this, [this] { activate(); }); });
  }

  void redraw() override {
    const std::string picture = button_.picture();
    // Sets the icon only when its name has changed. picture_ starts empty, so a button without a
    // picture does not ask the shell for one.
    if (std::exchange(picture_, picture) == picture) return;
    static_cast<QAbstractButton*>(widget())->setIcon(host_.shell().icon(picture));
  }

  bool press(const Keystroke& key) override {
    if (!key.is(Qt::Key_Return) && !key.is(Qt::Key_Space)) return false;
    activate();
    return true;
  }

  Action access(const std::string& key) override {
    if (key != access_key(button_.caption)) return {};
    return [this] { activate(); };
  }

  void activate() override {
    if (button_.action) button_.action();
    // Closing comes last, so an action that throws keeps this line from being reached.
    if (button_.closes) host_.close_by(*this);
  }

 private:
  const Button& button_;
  ControlHost& host_;
  std::string picture_;
};

class CheckBoxControl : public Control {
 public:
  // The field must be bound to a bool; with another type std::get throws.
  CheckBoxControl(const Field& field, ControlHost& host)
      : Control(traits_of(field), new QCheckBox(qt_caption(field.caption))),
        field_(field),
        value_(*std::get<bool*>(field.value.address)) {
    // Qt has already flipped the box when this arrives, but value_ decides: if the rules refuse
    // the focus, activate does not run and the next redraw puts the tick back. setChecked emits no
    // clicked signal, so redrawing does not toggle the variable.
    connect(view(), &QCheckBox::clicked, this,
            [this, &host] { host.post_click(*this, [this] { activate(); }); });
  }

  void redraw() override { view()->setChecked(value_); }
  void activate() override { value_ = !value_; }

  bool press(const Keystroke& key) override {
    if (key.is(Qt::Key_Space)) activate();
    return key.is(Qt::Key_Space);
  }

  Action access(const std::string& key) override {
    if (key != access_key(field_.caption)) return {};
    return [this] { activate(); };
  }

 private:
  QCheckBox* view() const { return static_cast<QCheckBox*>(widget()); }

  const Field& field_;
  bool& value_;
};

// Options are numbered from 1 in the order of their captions, and options_.value holds that
// number. There must be at least one caption, since within_range needs a range that is not empty.
class OptionsControl : public Control {
 public:
  OptionsControl(const Options& options, ControlHost& host)
      : Control(traits_of(options), new QWidget), options_(options) {
    auto* column = new QVBoxLayout(widget());
    column->setContentsMargins({});
    for (const std::string& caption : options.captions) {
      auto* option = new QRadioButton(qt_caption(caption));
      option->setFocusPolicy(Qt::NoFocus);
      // In an exclusive group Qt will not uncheck the checked button, so redraw could not show a
      // value that matches no option.
      option->setAutoExclusive(false);
      option->setMinimumHeight(kLineHeight);
      column->addWidget(option);
      views_.push_back(option);
      // The size is taken after push_back, so the first button captures 1.
      connect(option, &QRadioButton::clicked, this, [this, &host, number = std::ssize(views_)] {
        host.post_click(*this, choosing(number));
      });
    }
  }

  void redraw() override {
    Int number = 0;
    for (QRadioButton* option : views_) option->setChecked(++number == options_.value);
  }

  QWidget* focus_target() const override { return views_[within_range(options_.value) - 1]; }

  bool press(const Keystroke& key) override {
    const bool next = key.is(Qt::Key_Down) || key.is(Qt::Key_Right);
    const bool previous = key.is(Qt::Key_Up) || key.is(Qt::Key_Left);
    if (!next && !previous && !key.is(Qt::Key_Space)) return false;
    // The two flags count as 0 or 1. Of three options, Down on 2 gives 3, and Down on 3 gives 4,
    // clamped back to 3, so there is no wrapping round. Space adds nothing, but turns a value of 0
    // into 1.
    options_.value = within_range(options_.value + next - previous);
    return true;
  }

  Action access(const std::string& key) override {
    Int number = 0;
    for (const std::string& caption : options_.captions) {
      if (++number; key == access_key(caption)) return choosing(number);
    }
    return {};
  }

 private:
  Int within_range(Int number) const { return std::clamp<Int>(number, 1, std::ssize(views_)); }

  Action choosing(Int number) {
    return [this, number] { options_.value = number; };
  }

  const Options& options_;
  std::vector<QRadioButton*> views_;
};

}  // namespace

ControlPointer make_control(const Button& button, ControlHost& host) {
  constexpr int kLeastWidth = 88;
  auto* view = new QPushButton;
  view->setFixedHeight(kLineHeight + (button.closes ? 4 : 0));
  if (button.caption.size() <= 1) {
    styled("small", view)->setMinimumWidth(kLineHeight + 2);
  } else if (button.closes) {
    // Applies the style to the button now, before field_width works from it; Qt would otherwise
    // wait until it is shown.
    view->ensurePolished();
    view->setMinimumWidth(
        std::max(kLeastWidth, field_width(*view, static_cast<int>(button.caption.size()), true)));
  }
  // A caption that begins with \? marks the button that leaves typed text unstored and untested.
  const bool escapes = button.caption.starts_with("\\?");
  return std::make_unique<ButtonControl>(
      button, escapes ? Control::Role::escape_button : Control::Role::button, view, host);
}

ControlPointer make_tool(const Button& button, ControlHost& host) {
  auto* view = new QToolButton;
  view->setIconSize({22, 22});
  view->setToolButtonStyle(button.caption.empty() ? Qt::ToolButtonIconOnly
                                                  : Qt::ToolButtonTextBesideIcon);
  return std::make_unique<ButtonControl>(button, Control::Role::tool, view, host);
}

ControlPointer make_check_box(const Field& field, ControlHost& host) {
  return std::make_unique<CheckBoxControl>(field, host);
}

ControlPointer make_control(const Options& options, ControlHost& host) {
  return std::make_unique<OptionsControl>(options, host);
}

}  // namespace compras::ui
