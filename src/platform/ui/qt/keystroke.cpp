/*
 * Turns Qt key events, key names and characters into strokes that can be compared, and plays a
 * stroke back to a widget. Events and names pass through the same normalisation, without which a
 * key from the keyboard need not equal the one its name gives. Events played back have a type of
 * their own, which tells them from all others.
 */
#include "platform/ui/qt/keystroke.h"

#include <fmt/core.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <stdexcept>

#include "platform/ui/qt/shell.h"

namespace compras::ui {
namespace {

struct SentKeyEvent : QKeyEvent {
  using QKeyEvent::QKeyEvent;
};

Keystroke normalised(Keystroke stroke) {
  // Drops the keypad flag, so that a 5 typed there equals the 5 of the main keys.
  stroke.modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if (stroke.key == Qt::Key_Enter) stroke.key = Qt::Key_Return;
  if (stroke.key == Qt::Key_Tab && stroke.modifiers & Qt::ShiftModifier) {
    stroke.key = Qt::Key_Backtab;
  }
  return stroke;
}

}  // namespace

std::optional<Keystroke> Keystroke::of(const QKeyEvent& event) {
  const int key = event.key();
  // AltGr lies outside the range that runs from Shift to ScrollLock.
  const bool modifier = (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr;
  const bool accent = key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
  if (modifier || accent) return std::nullopt;
  return normalised({key, event.modifiers(), event.text()});
}

Keystroke Keystroke::named(std::string_view name) {
  const QKeySequence sequence(to_qt(name).replace("PgDn", "PgDown", Qt::CaseInsensitive),
                              QKeySequence::PortableText);
  if (name == ",") return typing(",");  // To Qt it parts the keys of a sequence.
  if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
    throw std::invalid_argument(fmt::format("no hay ninguna tecla «{}»", name));
  }
  Keystroke stroke = normalised({sequence[0].key(), sequence[0].keyboardModifiers()});
  if (stroke.key == Qt::Key_Return) stroke.text = "\r";
  // Keys up to ÿ are their own Latin-1 code, so "A" gets the text "a"; with Ctrl the text stays
  // empty.
  if (stroke.key <= Qt::Key_ydiaeresis && !(stroke.modifiers & Qt::ControlModifier)) {
    stroke.text = QChar(stroke.key).toLower();
  }
  return stroke;
}

Keystroke Keystroke::typing(const QString& character) {
  return {.key = character.front().toUpper().unicode(), .text = character};
}

bool Keystroke::matches(const Keystroke& other) const {
  // Works one way only: a pressed Shift+7 matches a plain 7, but a plain 7 does not match Shift+7.
  const bool sign = key <= Qt::Key_ydiaeresis && !(modifiers & ~Qt::ShiftModifier);
  return key == other.key && (modifiers == other.modifiers || (sign && !other.modifiers));
}

void Keystroke::send_to(QWidget& widget) const {
  // The press may delete the widget, and then the release is not sent.
  const QPointer<QWidget> target(&widget);
  for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    SentKeyEvent event(type, key, modifiers, text);
    if (target) QCoreApplication::sendEvent(target, &event);
  }
}

bool Keystroke::was_sent(const QEvent& event) {
  return dynamic_cast<const SentKeyEvent*>(&event) != nullptr;
}

}  // namespace compras::ui
