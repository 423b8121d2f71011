#pragma once

#include <string_view>

#include "context/messages.h"
#include "formsdv/app.h"

class QWidget;

namespace compras::forms {

/// The parent for a box or a picker that is about to open.
QWidget& window_on_top(App& app);

enum class Icon { none, information, exclamation, question, stop };

/// A message with a single button. Inside a transaction, it is shown when that ends.
void message_box(App& app, std::string_view text, std::string_view title, Icon icon);

/// A question with Sí and No; Escape answers no. `initial` is the default button.
bool question_box(App& app, std::string_view text, std::string_view title, Icon icon,
                  Answer initial = Answer::si);

}  // namespace compras::forms
