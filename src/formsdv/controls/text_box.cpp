/*
 * Edits a stored value as text, on one line or on many. In a text box the type of the stored value
 * decides everything: show_value() formats it with picture(), and typed() reads the text back as
 * that same type. Changing the format, the mask or the length shows the value again, since each
 * alters how it looks or what fits. The edit box handles plain text and uses no picture.
 */
#include "formsdv/controls/text_box.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

constexpr int kNoLimit = 32767;

bool is_number(const Value& value) {
  return std::holds_alternative<Int>(value) || std::holds_alternative<Decimal>(value);
}

// A number without a mask takes whatever a column could hold.
Picture number_picture(const Picture& picture, const Value& value) {
  if (picture.is_numeric()) return picture;
  return Picture::number(18, std::holds_alternative<Int>(value) ? 0 : AnyColumn::kOpenDecimals);
}

}  // namespace

TextBox::TextBox(const Place& place, std::string ctrlsource, std::string inputmask)
    : Field(place, Kind::text_box, new QLineEdit, std::string(), std::move(ctrlsource)),
      inputmask_(std::move(inputmask)) {
  auto& edit = widget_as<QLineEdit>();
  // textEdited reports typing but not setText, so show_value() does not come back here as an edit.
  QObject::connect(&edit, &QLineEdit::textEdited, &edit, [this] { edited(); });
  // While the base class is constructed its virtual calls cannot reach this override, so the first
  // showing is done here.
  TextBox::show_value();
}

Picture TextBox::picture() const {
  // Without a mask, a number uses its source's picture even when a format is set.
  if (inputmask_.empty() && (format_.empty() || is_number(stored()))) return source_picture();
  // A format alone needs a template: "!" on a source 5 wide becomes "@! XXXXX".
  const std::string mask =
      inputmask_.empty() ? std::string(source_picture().width(), 'X') : inputmask_;
  return std::string_view(format_.empty() ? mask : "@" + format_ + " " + mask);
}

void TextBox::set_format(std::string format) {
  format_ = std::move(format);
  show_value();
}

void TextBox::set_inputmask(std::string inputmask) {
  inputmask_ = std::move(inputmask);
  show_value();
}

void TextBox::set_maxlength(int characters) {
  maxlength_ = characters;
  show_value();
}

void TextBox::hide_typing() { widget_as<QLineEdit>().setEchoMode(QLineEdit::Password); }

void TextBox::enter() {
  widget_as<QLineEdit>().selectAll();
  Field::enter();
}

std::optional<Value> TextBox::typed() const {
  const std::string text = widget_as<QLineEdit>().text().toStdString();
  if (std::holds_alternative<Date>(stored())) return Date::parse_typed(text);
  // "s", " Sí" and "S" are true; anything else, empty text included, is false.
  if (std::holds_alternative<bool>(stored())) return upper(trim(text)).starts_with('S');
  if (!is_number(stored())) return picture().read_text(text);

  const std::optional<Decimal> number = number_picture(picture(), stored()).read_number(text);
  // An Int goes back as an Int, so that the type that steers the next reading and showing stays
  // the same.
  if (number && std::holds_alternative<Int>(stored())) return number->to_int();
  return number;
}

void TextBox::show_value() {
  const Picture picture = this->picture();
  const bool is_text = std::holds_alternative<std::string>(stored());
  // A maxlength of 4 wins over a picture 10 wide; with 0 the limit is 10.
  const int limit = maxlength_ > 0 ? maxlength_ : picture.width();

  auto& edit = widget_as<QLineEdit>();
  // Only text is limited; the picture's width does not restrict typing in numbers and dates.
  edit.setMaxLength(is_text && limit > 0 ? limit : kNoLimit);
  edit.setAlignment((is_number(stored()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  edit.setText(ui::to_qt(picture.format(stored())));
  // Makes a text longer than the box show its beginning.
  edit.setCursorPosition(0);
  if (edit.hasFocus()) edit.selectAll();
  if (on_shown) on_shown();
}

void TextBox::show_read_only() {
  auto& edit = widget_as<QLineEdit>();
  edit.setReadOnly(sololectura());
  // An untouched palette gives back the usual colours when the box can be edited again.
  QPalette palette;
  if (sololectura()) palette.setBrush(QPalette::Base, palette.window());
  edit.setPalette(palette);
}

EditBox::EditBox(const Place& place, std::string ctrlsource)
    : Field(place, Kind::edit_box, new QPlainTextEdit, std::string(), std::move(ctrlsource)) {
  auto& edit = widget_as<QPlainTextEdit>();
  QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit, [this] { edited(); });
}

void EditBox::go_to_line(int line) {
  auto& edit = widget_as<QPlainTextEdit>();
  const QTextBlock block = edit.document()->findBlockByNumber(line - 1);
  if (block.isValid()) edit.setTextCursor(QTextCursor(block));
}

std::optional<Value> EditBox::typed() const {
  const std::string text = widget_as<QPlainTextEdit>().toPlainText().toStdString();
  // The widget itself has no limit, so the cut is made on reading: with maxlength 10, the value of
  // a longer text is its first 10 characters.
  return maxlength > 0 ? std::string(left(text, maxlength)) : text;
}

void EditBox::show_value() {
  auto& edit = widget_as<QPlainTextEdit>();
  const QString text = ui::to_qt(as<std::string>(stored()));
  if (text == edit.toPlainText()) return;  // Keeps the text cursor, and what can be undone.
  edit.setPlainText(text);
  edit.moveCursor(QTextCursor::End);
}

void EditBox::show_read_only() { widget_as<QPlainTextEdit>().setReadOnly(sololectura()); }

}  // namespace compras::forms
