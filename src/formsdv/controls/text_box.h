#pragma once

#include "formsdv/controls/field.h"

namespace compras::forms {

/// One line of text, a number or a date, as the type of its value says. It starts as empty text.
class TextBox : public Field {
 public:
  explicit TextBox(const Place& place, std::string ctrlsource = {}, std::string inputmask = {});

  /// The two halves of its picture: the functions without "@" ("!"), and the template ("999.99").
  const std::string& format() const { return format_; }
  const std::string& inputmask() const { return inputmask_; }
  void set_format(std::string format);
  void set_inputmask(std::string inputmask);

  /// 0 leaves the limit to the picture.
  int maxlength() const { return maxlength_; }
  void set_maxlength(int characters);

  /// Masks what is typed.
  void hide_typing();

  void enter() override;

  /// After code, not typing, has given it a value.
  std::function<void()> on_shown;

  /// What it shows its value with: its mask and format, else its source's.
  Picture picture() const;

 private:
  std::optional<Value> typed() const override;
  void show_value() override;
  void show_read_only() override;

  std::string format_;
  std::string inputmask_;
  int maxlength_ = 0;
};

/// Text of many lines.
class EditBox : public Field {
 public:
  explicit EditBox(const Place& place, std::string ctrlsource = {});

  /// 0 is no limit.
  int maxlength = 0;

  /// Puts the text cursor on a line, counted from 1.
  void go_to_line(int line);

 private:
  std::optional<Value> typed() const override;
  void show_value() override;
  void show_read_only() override;
};

}  // namespace compras::forms
