// The controls that show a value as text: fields, memo regions and their display-only twins.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include "platform/ui/qt/control.h"
#include "platform/ui/qt/shell.h"
#include "platform/ui/qt/style.h"
#include "platform/values/overloaded.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

constexpr std::string_view kBadNumber = "El número no es válido o no cabe en el campo";
constexpr std::string_view kBadDate = "Fecha no válida";
constexpr int kDateWidth = 10;

bool is_number(const Value& value) {
  return std::holds_alternative<Int>(value) || std::holds_alternative<Decimal>(value);
}

// The first source that gives a width wins: the declared one, then the picture's, then a default
// by type. A Decimal with neither gets 12 characters, a text 20 and a date 10.
int width_on_screen(int declared, const Picture& picture, const Value& sample) {
  if (declared > 0) return declared;
  if (picture.width() > 0) return picture.width();
  if (std::holds_alternative<Date>(sample)) return kDateWidth;
  return is_number(sample) ? 12 : 20;
}

/// As wide as its characters, and narrower when the window has no room.
class LineEdit : public QLineEdit {
 public:
  LineEdit(int declared_width, const Picture& picture, const Value& sample, bool stretch)
      : characters_(width_on_screen(declared_width, picture, sample)),
        digits_(!std::holds_alternative<std::string>(sample)) {
    setFixedHeight(kLineHeight);
    // With Maximum the size hint is the upper limit and the layout may shrink the field to
    // minimumSizeHint(). Expanding also lets it take spare room.
    setSizePolicy(stretch ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    if (is_number(sample)) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  QSize sizeHint() const override {
    // The style sheet may change the font, so it has to be applied before the width is measured.
    ensurePolished();
    return {field_width(*this, characters_, digits_), kLineHeight};
  }

  QSize minimumSizeHint() const override {
    // A text field of 30 characters may shrink to 8, while one of 5 keeps its 5.
    return {field_width(*this, std::min(characters_, digits_ ? 11 : 8), digits_), kLineHeight};
  }

 private:
  int characters_;
  bool digits_;
};

class MemoEdit : public QPlainTextEdit {
 public:
  // A declared width below 20, zero included, is raised to 20 characters.
  MemoEdit(int characters, int rows) : characters_(std::max(characters, 20)), rows_(rows) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    document()->setDocumentMargin(2);
  }

  QSize sizeHint() const override { return {field_width(*this, characters_, false), tall(rows_)}; }
  QSize minimumSizeHint() const override { return {80, tall(2)}; }

 private:
  // The 8 pixels are added once, whatever the rows: 3 rows with a line spacing of 16 make 56.
  int tall(int rows) const { return rows * fontMetrics().lineSpacing() + 8; }

  int characters_;
  int rows_;
};

/// Lets through only what the field can hold, in capitals when its picture says so.
class TypingFilter : public QValidator {
 public:
  // The picture is kept by reference and must outlive the filter. An empty allowed_ means that no
  // character is refused, which is the case of a text whose picture is not numeric.
  TypingFilter(const Picture& picture, const Value& sample, QObject* parent)
      : QValidator(parent),
        picture_(picture),
        is_text_(std::holds_alternative<std::string>(sample)) {
    if (std::holds_alternative<Date>(sample)) {
      allowed_ = "0123456789/-. ";
    } else if (is_number(sample) || picture.is_numeric()) {
      allowed_ = "0123456789.,- ";
    }
  }

  // Invalid makes the line edit reject the change. Half-typed values such as "-" count as
  // Acceptable, since only characters are checked here; whether they form a number or a date is
  // decided in store_typed().
  State validate(QString& text, int&) const override {
    const auto is_allowed = [this](QChar c) { return allowed_.isEmpty() || allowed_.contains(c); };
    if (!std::ranges::all_of(text, is_allowed)) return Invalid;
    // A number that is too long is refused whole when it is stored: cut short, it would be wrong.
    if (is_text_ && picture_.width() > 0) text.truncate(picture_.width());
    if (picture_.is_upper_case()) text = to_qt(upper(text.toStdString()));
    return Acceptable;
  }

 private:
  const Picture& picture_;
  bool is_text_;
  QString allowed_;
};

// Writes the typed text to the variable the field points at, by the type of that pointer. An empty
// result means success; otherwise it is the message for the user and the variable keeps its old
// value.
std::optional<std::string> store_typed(const Field& field, const std::string& typed) {
  using Refusal = std::optional<std::string>;
  const auto take = [](auto* variable, const auto& read, std::string_view refusal) -> Refusal {
    // The refusal returns before the assignment, so a failed reading leaves the variable alone.
    if (!read) return std::string(refusal);
    *variable = *read;
    return std::nullopt;
  };
  return std::visit(
      Overloaded{
          [&](std::string* text) -> Refusal {
            *text = field.password ? typed : field.picture.read_text(typed);
            return std::nullopt;
          },
          [&](Int* whole) {
            // An Int field may lack a numeric picture, and then this one does the reading.
            const Picture digits = Picture::number(18, 0);
            const auto number =
                (field.picture.is_numeric() ? field.picture : digits).read_number(typed);
            // A number that could not be read becomes an empty optional here, which take() turns
            // into the refusal.
            return take(whole, number ? std::optional(number->to_int()) : std::nullopt, kBadNumber);
          },
          [&](Decimal* number) {
            return take(number, field.picture.read_number(typed), kBadNumber);
          },
          [&](Date* date) { return take(date, Date::parse_typed(typed), kBadDate); },
          [](bool*) { return Refusal(); },
      },
      field.value.address);
}

/// What fields and memo regions share. The variable is written only when the text has been changed,
/// so passing through a field never rounds it to the picture.
class EditControl : public Control {
 public:
  void redraw() override {
    // FormLoop redraws after each piece of work. Comparing with the last value shown lets
    // half-typed text survive that, while a change made to the variable by program code still
    // reaches the screen.
    if (field_.value.value() != shown_) show_variable();
  }

  // Replaces the text with the formatted variable, so typed text that was not stored first is
  // lost. FormLoop relies on this when Escape has to drop a bad entry.
  void leave() override { show_variable(); }

  std::optional<std::string> store() override {
    const QString typed = text();
    if (typed == unchanged_text_) return std::nullopt;
    // On refusal unchanged_text_ stays as it was, so the same text is tried again at the next
    // store().
    if (auto refusal = store_typed(field_, typed.toStdString())) return refusal;
    // Recording the stored value keeps redraw() from reformatting the text under the user's hands.
    // It stays as typed until leave().
    shown_ = field_.value.value();
    unchanged_text_ = typed;
    return std::nullopt;
  }

 protected:
  EditControl(const Field& field, QWidget* view, QWidget* clicked_part, ControlHost& host)
      : Control(traits_of(field), view), field_(field), host_(host) {
    (clicked_part ? clicked_part : view)->installEventFilter(this);
  }

  virtual QString text() const = 0;
  virtual void set_text(const Value& value) = 0;

  /// The editors know no Ctrl+R.
  void edit_with(const Keystroke& key) {
    // Only the exact combination is translated, to the redo keys that Qt's editors understand.
    const bool redo = key.key == Qt::Key_R && key.modifiers == Qt::ControlModifier;
    (redo ? Keystroke::named("Ctrl+Shift+Z") : key).send_to(*widget());
  }

  const Field& field_;

 private:
  void show_variable() {
    shown_ = field_.value.value();
    set_text(shown_);
    // Read back from the editor, not taken from the value, because the widget may hold the text in
    // another form. Otherwise an untouched field could look edited.
    unchanged_text_ = text();
  }

  /// The click that asks for the focus does nothing else, up to its release.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // A press on an editor without the focus is swallowed and posted as a click, so the
        // current control is stored and validated before the focus moves. With the focus already
        // here the press goes through and places the cursor.
        entering_ = widget()->window()->focusWidget() != widget();
        if (entering_) host_.post_click(*this, {});
        return entering_;
      case QEvent::MouseMove:
        return entering_;
      case QEvent::MouseButtonRelease:
        // Returns the flag and clears it, so a release is swallowed only when its press was.
        return std::exchange(entering_, false);
      default:
        return false;
    }
  }

  ControlHost& host_;
  Value shown_;
  QString unchanged_text_;
  bool entering_ = false;
};

class LineControl : public EditControl {
 public:
  LineControl(const Field& field, ControlHost& host)
      : EditControl(field,
                    new LineEdit(field.width, field.picture, field.value.value(), field.stretch),
                    nullptr, host) {
    // The view is the validator's parent and deletes it.
    view()->setValidator(new TypingFilter(field.picture, field.value.value(), view()));
    if (field.password) view()->setEchoMode(QLineEdit::Password);
  }

  void enter() override { view()->selectAll(); }

  void leave() override {
    EditControl::leave();
    // Shows the start of a text longer than the field and drops the selection that set_text()
    // makes while the line still has the focus.
    view()->setCursorPosition(0);
  }

  bool press(const Keystroke& key) override {
    // Refused keys go back to FormLoop::on_key(), which moves the focus with them. The memo takes
    // these keys itself, so there they move within the text.
    if (key.is(Qt::Key_Return) || key.is(Qt::Key_Up) || key.is(Qt::Key_Down)) return false;
    edit_with(key);
    return true;
  }

 private:
  QLineEdit* view() const { return static_cast<QLineEdit*>(widget()); }
  QString text() const override { return view()->text(); }

  void set_text(const Value& value) override {
    view()->setText(to_qt(field_.picture.format(value)));
    view()->setCursorPosition(0);
    // Text replaced while the field has the focus is selected again, so that typing still
    // overwrites it.
    if (view()->window()->focusWidget() == view()) view()->selectAll();
  }
};

QString memo_text(const Value& value) {
  // The pair has to go first: with the single '\r' replaced before it, "a\r\nb" would turn into
  // "a\n\nb", with a blank line.
  return to_qt(as<std::string>(value)).replace("\r\n", "\n").replace('\r', '\n');
}

class MemoControl : public EditControl {
 public:
  // Mouse events of a QPlainTextEdit arrive at its viewport, so that is the part to watch.
  MemoControl(const Field& field, MemoEdit* view, ControlHost& host)
      : EditControl(field, view, view->viewport(), host) {}

  // Nothing is selected, so typing adds to the end of the memo instead of replacing it.
  void enter() override { view()->moveCursor(QTextCursor::End); }

  bool press(const Keystroke& key) override {
    edit_with(key);
    return true;
  }

 private:
  QPlainTextEdit* view() const { return static_cast<QPlainTextEdit*>(widget()); }
  QString text() const override { return view()->toPlainText(); }
  void set_text(const Value& value) override { view()->setPlainText(memo_text(value)); }
};

class OutputControl : public Control {
 public:
  template <typename View>
  OutputControl(const Output& output, View* view)
      : Control({.name = output.name, .status = output.status}, view), output_(output) {
    styled(output.strong ? "total" : "output", view)->setReadOnly(true);
  }

  void redraw() override {
    const Value value = output_.value();
    // Stores the new value and compares the old one in a single step. Skipping equal values keeps
    // the scroll position and selection of a read-only memo across redraws.
    if (std::exchange(shown_, value) == value) return;
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
      // A single line cannot break, so "A\rB" is shown as "A B".
      line->setText(to_qt(output_.picture.format(value)).replace('\r', ' '));
      line->setCursorPosition(0);
    } else {
      static_cast<QPlainTextEdit*>(widget())->setPlainText(memo_text(value));
    }
  }

 private:
  const Output& output_;
  Value shown_;
};

}  // namespace

ControlPointer make_control(const Field& field, ControlHost& host) {
  // Check boxes are split off first, which is why store_typed() has nothing to do for a bool.
  if (std::holds_alternative<bool*>(field.value.address)) return make_check_box(field, host);
  if (field.rows == 1) return std::make_unique<LineControl>(field, host);
  return std::make_unique<MemoControl>(field, new MemoEdit(field.width, field.rows), host);
}

ControlPointer make_control(const Output& output, ControlHost&) {
  if (output.rows > 1) {
    return std::make_unique<OutputControl>(output, new MemoEdit(output.width, output.rows));
  }
  return std::make_unique<OutputControl>(
      output, new LineEdit(output.width, output.picture, output.value(), output.stretch));
}

}  // namespace compras::ui
