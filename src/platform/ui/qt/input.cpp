/*
 * Turns Qt's key events into one queue that the topmost layer reads, so keys typed ahead keep
 * their order across windows. An application-wide event filter takes keys meant for the top
 * layer's window and queues them without an owner; tasks are queued with the layer that posted
 * them. Layer::next() pops entries and lets Qt process events while there are none. While a menu
 * or a dialog foreign to the layers is in front, popping stops, and queued keys are handed to that
 * window one by one whenever the event loop goes idle.
 */
#include "platform/ui/qt/input.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>

#include <algorithm>

#include "platform/ui/qt/notices.h"
#include "platform/ui/qt/shell.h"

namespace compras::ui {

Input::Layer::Layer(Input& input, QWidget& root, Action redraw)
    : input_(input), root_(root), redraw_(std::move(redraw)) {
  // The covered window's own loop is waiting further down the stack and cannot redraw itself, so
  // it is brought up to date before being covered.
  if (const Layer* covered = input_.top(); covered && covered->redraw_) covered->redraw_();
  input_.layers_.push_back(this);
}

Input::Layer::~Layer() {
  // Removes the last layer, whichever is being destroyed, so layers must end in the reverse order
  // of their creation.
  input_.layers_.pop_back();
  // The tasks of this layer go with it, while keys have no owner and stay for the layer below.
  std::erase_if(input_.queue_, [this](const Entry& entry) { return entry.owner == this; });
}

void Input::Layer::post(Action task) { input_.queue_.push_back({std::move(task), this}); }

Input::Event Input::Layer::next(std::chrono::milliseconds timeout) {
  limit_.setSingleShot(true);
  // Started once per call, so events that yield no entry, such as painting, do not extend the
  // limit.
  if (timeout.count() > 0) limit_.start(timeout);
  while (true) {
    input_.shell_.check_quit();
    // Tried before the time limit, so an entry already queued wins over a timeout.
    if (std::optional<Event> event = input_.pop()) return std::move(*event);
    if (timeout.count() > 0 && !limit_.isActive()) return TimedOut{};
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

Input::Input(Shell& shell) : shell_(shell) {
  qApp->installEventFilter(this);
  hand_over_.setSingleShot(true);
  hand_over_.callOnTimeout(this, &Input::hand_over_key);
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          [this] {
            // A dialog selects its first field's text on becoming active: keys must come after.
            const QWidget* window = foreign_window();
            const bool ready = window && (window->isActiveWindow() || !window->isModal());
            // The zero timer delivers the key from the running event loop, not from inside the
            // dispatcher's signal.
            if (ready && has_keys()) hand_over_.start(0);
          });
}

bool Input::has_keys() const {
  return std::ranges::any_of(queue_, [](const Entry& entry) { return !entry.owner; });
}

bool Input::eventFilter(QObject* receiver, QEvent* event) {
  if (!receiver->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*receiver);
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) ++inputs_;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Accepted, it comes back as a key instead of firing one of Qt's shortcuts.
      if (!takes_keys_of(widget)) return false;
      event->accept();
      return true;
    case QEvent::KeyPress:
      // Keys that a control sends on to its editor must pass, or they would return to the queue
      // instead of reaching the text.
      return !Keystroke::was_sent(*event) && take_key(widget, static_cast<QKeyEvent&>(*event));
    case QEvent::InputMethod: {
      // An accented letter arrives this way, and must keep its place among the keys.
      const QString text = static_cast<QInputMethodEvent&>(*event).commitString();
      if (text.isEmpty() || !takes_keys_of(widget)) return false;
      press(Keystroke::typing(text));
      return true;
    }
    case QEvent::MouseButtonPress:
      shell_.notices().clear_toast();
      return false;
    case QEvent::Close:
      // Only closing by the user, from the window system, is turned into Escape. The program's own
      // close() is not spontaneous and goes through.
      if (!top() || receiver != top()->root().window() || !event->spontaneous()) return false;
      press({Qt::Key_Escape});
      // The window stays open until its loop has dealt with the Escape, which may be bound to an
      // action or have its own button.
      event->ignore();
      return true;
    default:
      return false;
  }
}

bool Input::takes_keys_of(const QWidget& receiver) const {
  if (!top() || QApplication::activePopupWidget()) return false;
  // Keys that were on their way to a dialog when it closed are ours too.
  return receiver.window() == top()->root().window() || !receiver.window()->isVisible();
}

bool Input::take_key(QWidget& receiver, const QKeyEvent& event) {
  std::optional<Keystroke> key = Keystroke::of(event);
  if (!takes_keys_of(receiver)) {
    // Keys for other windows do not go through pop(), which clears the toast for the rest.
    if (key) shell_.notices().clear_toast();
    return false;
  }
  if (key) press(std::move(*key));
  // Swallowed even when no Keystroke could be made of it, so the widget does not act on it by
  // itself.
  return true;
}

/// The menu or the modal window, not of the toolkit, that is in front of its own.
QWidget* Input::foreign_window() const {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  QWidget* modal = QApplication::activeModalWidget();
  return top() && modal == top()->root().window() ? nullptr : modal;
}

void Input::hand_over_key() {
  QWidget* window = foreign_window();
  const auto entry = std::ranges::find(queue_, nullptr, &Entry::owner);
  // The window may have closed, or the key been taken, between the start of the timer and now.
  if (!window || entry == queue_.end()) return;
  const auto key = std::get<Keystroke>(entry->event);
  // Removed before it is sent, because the key may set off code that changes the queue.
  queue_.erase(entry);
  key.send_to(window->focusWidget() ? *window->focusWidget() : *window);
}

std::optional<Input::Event> Input::pop() {
  while (!queue_.empty() && !foreign_window()) {
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    if (!entry.owner) shell_.notices().clear_toast();
    ++inputs_;
    // A task whose layer is not on top has already left the queue at this point and is dropped.
    if (!entry.owner || entry.owner == top()) return std::move(entry.event);
  }
  return std::nullopt;
}

}  // namespace compras::ui
