#include <fmt/core.h>

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <algorithm>
#include <filesystem>

#include "platform/ui/key_script.h"
#include "platform/ui/qt/input.h"
#include "platform/ui/qt/notices.h"
#include "platform/ui/qt/on_screen.h"
#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

using Step = KeyScript::Step;

/// How long, in milliseconds, a window may take to close by itself once the script is over.
constexpr int kGrace = 500;
constexpr int kPoll = 10;
constexpr int kLongestWait = 60'000;
constexpr auto kReported = "script_reported";

void type(QWidget& window, const Keystroke& key) {
  QWidget* focus = window.window()->focusWidget();
  const QPointer<QWidget> target = focus ? focus : &window;
  for (const bool press : {true, false}) {
    if (target) QTest::simulateEvent(target, press, key.key, key.modifiers, key.text, false);
  }
}

void click(QWidget& widget) {
  auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
  QPoint at;
  if (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget)) {
    at = {8, widget.height() / 2};
  } else if (const auto* view = qobject_cast<QAbstractItemView*>(&widget)) {
    at = view->currentIndex().isValid() ? view->visualRect(view->currentIndex()).center()
                                        : QPoint(8, 8);
  }
  QTest::mouseClick(area ? area->viewport() : &widget, Qt::LeftButton, {}, at);
}

/// An item and a point of it, written "name" (its centre) or "name @x,y".
struct Spot {
  QString name;
  std::optional<QPoint> at;
};

Spot spot_of(const QString& argument) {
  const qsizetype mark = argument.lastIndexOf(" @");
  const QStringList xy = mark < 0 ? QStringList() : argument.mid(mark + 2).split(',');
  bool x_read = false;
  bool y_read = false;
  const QPoint at =
      xy.size() == 2 ? QPoint(xy[0].trimmed().toInt(&x_read), xy[1].toInt(&y_read)) : QPoint();
  if (!x_read || !y_read) return {argument, std::nullopt};
  return {argument.left(mark).trimmed(), at};
}

/// A window answers to its own name as well.
QWidget* find_item(QWidget& window, const QString& name) {
  return window.objectName() == name ? &window : find_widget(window, name);
}

/// What the mouse would press at that point of an item: the innermost widget that lies there.
/// A grid's heading lies outside its viewport, so the point is one of the item as a whole.
std::pair<QWidget*, QPoint> under(QWidget& item, QPoint at) {
  QWidget* inner = item.childAt(at);
  if (!inner) return {&item, at};
  return {inner, inner->mapFrom(&item, at)};
}

/// Presses and releases the right button, and then asks for the context menu, as Qt does.
void right_click(QWidget& item, std::optional<QPoint> at) {
  const auto [inner, point] = under(item, at.value_or(item.rect().center()));
  const QPointer<QWidget> target = inner;
  QTest::mousePress(target, Qt::RightButton, {}, point);
  if (target) QTest::mouseRelease(target, Qt::RightButton, {}, point);
  if (!target) return;
  QContextMenuEvent menu(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
  QApplication::sendEvent(target, &menu);
}

/// Drags with the left button, in a few steps, as far as `by`. The points are taken on the screen,
/// since what is dragged may move under the mouse.
void drag(QWidget& item, QPoint by) {
  constexpr int kSteps = 4;
  const auto [inner, point] = under(item, item.rect().center());
  const QPointer<QWidget> target = inner;
  const QPoint pressed = inner->mapToGlobal(point);
  QTest::mousePress(target, Qt::LeftButton, {}, point);
  for (int step = 1; step <= kSteps && target; ++step) {
    QTest::mouseMove(target, target->mapFromGlobal(pressed + by * step / kSteps));
  }
  if (target) QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(pressed + by));
}

bool click_tab(QWidget& window, const QString& caption) {
  for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
    for (int k = 0; tabs->isVisible() && k < tabs->count(); ++k) {
      if (!same_caption(tabs->tabText(k), caption)) continue;
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(k).center());
      return true;
    }
  }
  return false;
}

bool choose_menu_bar(QWidget& window, const QString& caption) {
  QAction* bar = find_menu_bar(window, caption);
  if (!bar) return false;
  auto* open_menu = qobject_cast<QMenu*>(&window);
  if (open_menu && open_menu->actions().contains(bar)) {
    if (!bar->isEnabled()) return true;
    open_menu->setActiveAction(bar);
    if (!bar->menu()) type(window, {Qt::Key_Return});
  } else {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (bar->isEnabled()) bar->trigger();
  }
  return true;
}

/// Qt presses a button for a moment before it acts on its access key.
bool is_pressing_button(const QWidget& window) {
  return std::ranges::any_of(window.findChildren<QAbstractButton*>(), [](QAbstractButton* button) {
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(button);
    return button->isDown() && !timers.isEmpty();
  });
}

/// Takes one step each time that the application is about to wait, in whichever event loop.
class Player : public QObject {
 public:
  Player(Shell& shell, const std::vector<Step>& steps, const KeyScript::Report& report)
      : shell_(shell), steps_(steps), report_(report) {
    shell_.notices().listener = [this](std::string_view text) { tell(text); };
    timer_.setSingleShot(true);
    timer_.callOnTimeout(this, [this] { advance(); });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
              if (!timer_.isActive()) timer_.start(0);
            });
  }

  ~Player() override { shell_.notices().listener = nullptr; }

  /// Why the script and the program did not end together, once the program has ended.
  std::optional<std::string> verdict() {
    while (!failure_ && next_ < steps_.size() && steps_[next_].kind == Step::Kind::inspection) {
      steps_[next_++].inspection();
    }
    if (failure_ || next_ == steps_.size()) return failure_;
    return fmt::format("El programa ha terminado antes que el guion, en la línea {}, ante «{}»",
                       steps_[next_].line, steps_[next_].argument);
  }

 private:
  void tell(std::string_view text) const {
    const std::vector<std::string_view> lines = lines_of(text);
    report_(join({lines.begin(), lines.end()}, " / "));
  }

  void advance() {
    if (failure_) return;
    QWidget& window = window_on_top(shell_);
    // Off screen nobody gives the activation back when a dialog closes.
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != window.window()) {
      window.activateWindow();
      QApplication::setActiveWindow(window.window());
    }
    if (shell_.input().has_keys() || is_pressing_button(window)) return timer_.start(kPoll);
    if (acknowledge(window)) return;
    if (next_ < steps_.size()) return take(steps_[next_++], window);

    if (!since_end_.isValid()) since_end_.start();
    if (since_end_.elapsed() < kGrace) return timer_.start(kPoll);
    fail("El guion ha terminado y el programa sigue esperando", window);
  }

  /// Reports a dialog's message, and answers whether it has dismissed it.
  bool acknowledge(QWidget& window) {
    const auto* box = qobject_cast<QMessageBox*>(&window);
    const QString message = box ? box->text() : window.property("message").toString();
    if (!message.isEmpty() && window.property(kReported) != message) {
      window.setProperty(kReported, message);
      tell(message.toStdString());
    }
    if (box && box->buttons().size() == 1) {
      box->buttons().first()->click();
    } else if (shell_.notices().waits_for_key()) {
      type(window, {Qt::Key_Return});
    } else {
      return false;
    }
    since_end_.invalidate();
    return true;
  }

  void take(const Step& step, QWidget& window) {
    const QString argument = to_qt(step.argument);
    switch (step.kind) {
      case Step::Kind::text:
        return type(window, Keystroke::typing(argument));
      case Step::Kind::key:
        return type(window, Keystroke::named(step.argument));
      case Step::Kind::click:
        if (QWidget* widget = find_widget(window, argument)) return click(*widget);
        if (click_tab(window, argument) || choose_menu_bar(window, argument)) return;
        break;
      case Step::Kind::right_click:
      case Step::Kind::drag: {
        const Spot spot = spot_of(argument);
        QWidget* widget = find_item(window, spot.name);
        if (!widget) break;
        if (step.kind == Step::Kind::right_click) return right_click(*widget, spot.at);
        return drag(*widget, spot.at.value_or(QPoint()));
      }
      case Step::Kind::shot:
        if (save_screen(shell_, argument)) return;
        return fail(fmt::format("Línea {}: no se puede escribir {}", step.line, step.argument),
                    window);
      case Step::Kind::wait:
        if (std::filesystem::exists(step.argument)) return waiting_.invalidate();
        if (!waiting_.isValid()) waiting_.start();
        if (waiting_.elapsed() > kLongestWait) {
          return fail(fmt::format("Línea {}: nadie ha creado {}", step.line, step.argument),
                      window);
        }
        --next_;  // The same step again, a moment later.
        return timer_.start(kPoll);
      case Step::Kind::timeout:
        if (Input::Layer* layer = shell_.input().top()) layer->time_out();
        return;
      case Step::Kind::inspection:
        shell_.guard(step.inspection);
        return;
    }
    fail(fmt::format("Línea {}: no hay nada llamado «{}»", step.line, step.argument), window);
  }

  void fail(std::string_view what, QWidget& window) {
    failure_ = fmt::format("{}, en la ventana «{}», en «{}»", what,
                           window.windowTitle().toStdString(), focused_item(window).toStdString());
    shell_.guard([] { throw QuitApplication{1}; });
  }

  Shell& shell_;
  const std::vector<Step>& steps_;
  const KeyScript::Report& report_;
  std::size_t next_ = 0;
  QTimer timer_;
  QElapsedTimer since_end_;
  QElapsedTimer waiting_;  // Since a wait for a file began.
  std::optional<std::string> failure_;
};

}  // namespace

std::optional<std::string> KeyScript::play(Desktop& desktop, const std::function<void()>& program,
                                           const Report& report) const {
  int exit_code = 0;
  std::optional<std::string> failure;
  {
    Player player(desktop.shell(), steps_, report);
    try {
      program();
      desktop.shell().check_quit();
    } catch (const QuitApplication& quit) {
      exit_code = quit.exit_code;
    }
    failure = player.verdict();
  }
  desktop.shell().forget_quit();
  if (failure || exit_code == 0) return failure;
  return fmt::format("La aplicación ha terminado con el código {}", exit_code);
}

}  // namespace compras::ui
