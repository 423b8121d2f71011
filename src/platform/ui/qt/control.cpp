/*
 * Implements the base class of window items and the plainer ones: labels, indicators and triggers.
 * Control takes over the traits and prepares the widget; labels and indicators read their text or
 * picture again at each redraw. Those two hold references to their declarations, which must
 * outlive them.
 */
#include "platform/ui/qt/control.h"

#include <QLabel>

#include "platform/ui/qt/shell.h"
#include "platform/ui/qt/style.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

class LabelControl : public Control {
 public:
  explicit LabelControl(const Label& label) : Control({}, new QLabel), label_(label) {
    // Both arrays are indexed by the numbers of the enumerators, so their order must follow that
    // of the enums.
    constexpr const char* kRoles[] = {"plain", "strong", "heading", "note"};
    constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    styled(kRoles[static_cast<int>(label.style)], view());
    // Otherwise Qt would guess the format, and could take text with tags in it for rich text.
    view()->setTextFormat(Qt::PlainText);
    view()->setAlignment(kAlignments[static_cast<int>(label.align)] | Qt::AlignVCenter);
    if (label.width > 0) view()->setMinimumWidth(label.width * kColumnWidth);
  }

  void redraw() override {
    const std::string text = label_.text();
    view()->setText(label_.wrap > 0 ? to_qt(join(wrap(text, label_.wrap), "\n"))
                                    : to_qt(text).replace('\r', '\n'));
  }

 private:
  static constexpr int kColumnWidth = 6;

  QLabel* view() const { return static_cast<QLabel*>(widget()); }

  const Label& label_;
};

class IndicatorControl : public Control {
 public:
  IndicatorControl(const Indicator& indicator, Shell& shell)
      : Control({.name = indicator.name, .status = indicator.status, .enabled = indicator.lit},
                new QLabel),
        indicator_(indicator),
        shell_(shell) {
    // From size 32 up there are 8 pixels above, below and to the right, and none on the left; size
    // 24 has no margin.
    const int margin = indicator.size >= 32 ? 8 : 0;
    widget()->setContentsMargins(0, margin, margin, margin);
  }

  void redraw() override {
    const std::string picture = indicator_.picture();
    if (std::exchange(picture_, picture) == picture) return;
    static_cast<QLabel*>(widget())->setPixmap(shell_.icon(picture).pixmap(indicator_.size));
  }

 private:
  const Indicator& indicator_;
  Shell& shell_;
  std::string picture_;
};

}  // namespace

Control::Control(Traits given, QWidget* widget) : traits(std::move(given)), widget_(widget) {
  // A trigger ends here, having no widget to prepare.
  if (!widget) return;
  // The name comes from traits, since given has been moved from.
  widget->setObjectName(to_qt(traits.name));
  // The window gives the focus; Qt must not, on a click or a Tab.
  widget->setFocusPolicy(Qt::NoFocus);
}

bool Control::takes_focus() const {
  return traits.role != Role::passive && traits.role != Role::trigger && traits.role != Role::tool;
}

ControlPointer make_control(const Label& label, ControlHost&) {
  return std::make_unique<LabelControl>(label);
}

ControlPointer make_control(const Indicator& indicator, ControlHost& host) {
  return std::make_unique<IndicatorControl>(indicator, host.shell());
}

// The action takes the place of the when-test, so it runs when that rule is evaluated; there is no
// widget to show.
ControlPointer make_control(const Trigger& trigger, ControlHost&) {
  return std::make_unique<Control>(
      Control::Traits{.role = Control::Role::trigger, .name = trigger.name, .when = trigger.action},
      nullptr);
}

}  // namespace compras::ui
