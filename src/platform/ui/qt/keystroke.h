#pragma once

#include <QKeyEvent>

#include <optional>
#include <string_view>

namespace compras::ui {

/// A pressed key. Both Enter keys are `Key_Return`, and the keypad is like the other keys.
struct Keystroke {
  int key = 0;
  Qt::KeyboardModifiers modifiers{};
  QString text{};

  /// Nothing for a key that means nothing alone: Shift, Ctrl, a dead accent.
  static std::optional<Keystroke> of(const QKeyEvent& event);

  /// From a name in any case, like "Ctrl+F2"; throws `std::invalid_argument` when it names no key.
  static Keystroke named(std::string_view name);

  /// The key that types that character.
  static Keystroke typing(const QString& character);

  bool is(int plain_key) const { return key == plain_key && !modifiers; }

  /// Whether it is that key. Signs match with or without Shift, which depends on the keyboard.
  bool matches(const Keystroke& other) const;

  /// Lets a widget act on the key as it would by itself.
  void send_to(QWidget& widget) const;

  /// Whether the event is one that `send_to` made.
  static bool was_sent(const QEvent& event);
};

}  // namespace compras::ui
