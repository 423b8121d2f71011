#pragma once

// The keyboard buffer. Qt's events only ever add to it: keys as they come, clicks as tasks. The
// modal loops take from it outside Qt's event handling, so a rule never runs inside another, an
// exception never crosses Qt, and a key typed ahead waits for whichever window is next on top.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include "platform/ui/live.h"
#include "platform/ui/qt/keystroke.h"

namespace compras::ui {

class Shell;

class Input : public QObject {
 public:
  struct TimedOut {};
  using Event = std::variant<Keystroke, Action, TimedOut>;

  /// A modal window. While it lives and no newer one does, it takes all input.
  class Layer {
   public:
    /// `redraw` is called when a newer layer is about to cover it.
    Layer(Input& input, QWidget& root, Action redraw = {});
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    QWidget& root() const { return root_; }

    /// Queues what a click asks for. It is dropped when its turn finds another window on top.
    void post(Action task);

    /// Waits for the next event; for ever when `timeout` is 0. Throws a pending `QuitApplication`.
    Event next(std::chrono::milliseconds timeout = {});

    /// Makes the present wait run out now, if it has a limit.
    void time_out() { limit_.stop(); }

   private:
    Input& input_;
    QWidget& root_;
    Action redraw_;
    QTimer limit_;
  };

  explicit Input(Shell& shell);

  void press(Keystroke key) { queue_.push_back({std::move(key)}); }

  /// Ahead of what has been typed meanwhile: a key that a program presses belongs to its action.
  void press_next(Keystroke key) { queue_.push_front({std::move(key)}); }
  bool has_keys() const;

  /// Changes with each key and click that a window takes, of the toolkit or of Qt itself.
  std::uint64_t inputs() const { return inputs_; }

  /// Null when no window of the toolkit is open.
  Layer* top() const { return layers_.empty() ? nullptr : layers_.back(); }

 private:
  struct Entry {
    Event event;
    const Layer* owner = nullptr;  ///< Of a task.
  };

  bool eventFilter(QObject* receiver, QEvent* event) override;
  bool takes_keys_of(const QWidget& receiver) const;
  bool take_key(QWidget& receiver, const QKeyEvent& event);
  QWidget* foreign_window() const;
  void hand_over_key();
  std::optional<Event> pop();

  Shell& shell_;
  std::vector<Layer*> layers_;
  std::deque<Entry> queue_;
  QTimer hand_over_;
  std::uint64_t inputs_ = 0;
};

}  // namespace compras::ui
