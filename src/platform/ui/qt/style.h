#pragma once

#include <QString>

class QWidget;

namespace compras::ui {

/// The height of a one-line field or a button, in pixels.
inline constexpr int kLineHeight = 26;

/// The style, colours, font and icon theme of every window.
void apply_application_style();

/// The look of the toolkit's own windows, which picks widgets by their role.
QString toolkit_style_sheet();

/// Gives a widget its role in that style sheet, and answers it.
template <typename Widget>
Widget* styled(const char* role, Widget* widget) {
  widget->setProperty("role", role);
  return widget;
}

/// The pixels that a field needs for that many digits, or letters.
int field_width(const QWidget& widget, int characters, bool digits);

}  // namespace compras::ui
