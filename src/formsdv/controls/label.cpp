/*
 * Shows a caption as plain text, on one line or wrapped from the top left.
 */
#include "formsdv/controls/label.h"

#include <QLabel>

#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::forms {

Label::Label(const Place& place, std::string caption, Lines lines)
    : Control(place, Kind::label, new QLabel) {
  auto& label = widget_as<QLabel>();
  label.setTextFormat(Qt::PlainText);
  if (lines == Lines::wrapped) {
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  set_caption(std::move(caption));
}

void Label::show_caption() {
  // Drops each "\<" mark and turns carriage returns into the line feeds at which QLabel breaks
  // plain text.
  const std::string text = replace_all(replace_all(caption(), "\\<", ""), "\r", "\n");
  widget_as<QLabel>().setText(ui::to_qt(text));
}

}  // namespace compras::forms
