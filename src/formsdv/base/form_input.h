#pragma once

#include <QObject>

#include "formsdv/base/form.h"

namespace compras::forms {

/// Takes the keys and clicks of a form's window before its widgets do. Validation runs from here,
/// and never from Qt's focus events, which would re-enter it with each message that it shows.
class FormInput : public QObject {
 public:
  explicit FormInput(Form& form);

 private:
  bool eventFilter(QObject* target, QEvent* event) override;

  // Each answers whether it has used the event up.
  bool handle(QWidget& target, QEvent& event);
  bool handle_key(const QKeyEvent& key);
  bool handle_enter(const QKeyEvent& key);
  bool handle_press(QWidget& target);
  void follow_focus(QWidget& target);

  Form& form_;
};

}  // namespace compras::forms
