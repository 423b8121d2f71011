/*
 * Builds a form's window and carries it from first showing to its end. The window wraps a canvas
 * that holds the controls, with docked strips above it, so a form's bounds take their position
 * from the window and their size from the canvas. show() prepares the form once, lists it last
 * among the application's shown forms and, if it is modal, waits in a nested event loop that
 * hide() ends. destroy() hides the form and then unloads it; the destructor does not unload.
 */
#include "formsdv/base/form.h"

#include <QBoxLayout>
#include <QEventLoop>
#include <QMainWindow>
#include <QScreen>

#include "formsdv/base/form_input.h"
#include "platform/ui/qt/shell.h"
#include "platform/values/scope_guard.h"

namespace compras::forms {
namespace {

// CustomizeWindowHint drops Qt's default decorations, so the window gets only the hints chosen
// here.
Qt::WindowFlags flags_of(const WindowStyle& style) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  flags |= style.movable ? Qt::WindowTitleHint : Qt::FramelessWindowHint;
  if (style.closable) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style.on_top) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

// The downcast holds because the constructor gives the window a QVBoxLayout.
QBoxLayout& layout_of(QWidget& window) { return static_cast<QBoxLayout&>(*window.layout()); }

}  // namespace

Form::Form(App& application, std::string name, int width, int height, WindowStyle style)
    : Container({nullptr, std::move(name), {}}, Kind::form,
                new QWidget(&application.s.desktop->shell().main_window(), flags_of(style))),
      app(application),
      s(application.s),
      style_(style),
      canvas_(new QWidget) {
  keep(std::make_unique<FormInput>(*this));
  auto* layout = new QVBoxLayout(&widget());
  layout->setContentsMargins({});
  layout->setSpacing(0);
  // The window follows the size of its contents, so a docked strip makes it taller instead of
  // squeezing the canvas.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(canvas_, 1);
  canvas_->setFixedSize(width, height);
}

Form::~Form() {
  // The watchers go first, so that the input filter cannot call into a form that is being taken
  // apart, for instance on events that hiding sends.
  watchers_.clear();
  std::erase(app.shown_forms, this);
  widget().hide();
  destroy_members();
}

void Form::keep(std::unique_ptr<QObject> watcher) { watchers_.push_back(std::move(watcher)); }

void Form::dock_above(QWidget& strip) {
  QBoxLayout& layout = layout_of(widget());
  // Taking the strip out first lets a docked strip be docked again: [A, B, canvas] becomes [B, A,
  // canvas] for A. The canvas's index must be read after that, since the removal may shift it.
  layout.removeWidget(&strip);
  layout.insertWidget(layout.indexOf(canvas_), &strip);
}

void Form::set_sizable() {
  // The size is read before the limits are lifted and set again afterwards. Both maximums need
  // lifting, because the fixed sizes used until now also capped the window and the canvas.
  const Rect now = bounds();
  sizable_ = true;
  widget().layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  widget().setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  canvas_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  set_size(now.width, now.height);
}

Rect Form::bounds() const {
  return {widget().x(), widget().y(), canvas_->width(), canvas_->height()};
}

void Form::set_size(int width, int height) {
  set_bounds({widget().x(), widget().y(), width, height});
}

void Form::set_bounds(Rect bounds) {
  // Only a real change of position counts as placing the form. set_size() passes the current
  // position, so a form that was merely resized is still centred by start().
  if (QPoint(bounds.left, bounds.top) != widget().pos()) {
    widget().move(bounds.left, bounds.top);
    placed_ = true;
  }
  if (!sizable_) return canvas_->setFixedSize(bounds.width, bounds.height);
  canvas_->setMinimumSize(bounds.width, bounds.height);
  canvas_->resize(bounds.width, bounds.height);
  if (shown_) fit_window();
}

// A sizable canvas is held at its size only until the window has been made to fit it.
void Form::fit_window() {
  // Brings a pending layout up to date, or minimumSize() could still describe the old contents.
  widget().layout()->activate();
  widget().resize(widget().layout()->minimumSize());
  if (sizable_) canvas_->setMinimumSize(kSmallest, kSmallest);
}

void Form::show_caption() { widget().setWindowTitle(ui::to_qt(caption())); }

void Form::start() {
  started_ = true;
  refresh();
  fit_window();
  // A position that was stored on a larger screen would leave the form out of reach.
  if (!placed_ || !widget().screen()->availableGeometry().contains(widget().pos())) {
    // With the parent's centre at (960, 540), a window of 375 × 250 has its own centre at (187,
    // 124) and goes to (773, 416). This needs the final size, hence fit_window() first.
    widget().move(widget().parentWidget()->geometry().center() - widget().rect().center());
  }
}

void Form::show() {
  if (destroyed_ || shown_) return;
  if (!started_) start();
  shown_ = true;
  app.shown_forms.push_back(this);
  widget().setWindowModality(style_.modal ? Qt::ApplicationModal : Qt::NonModal);
  widget().show();
  widget().activateWindow();
  if (active_ && active_->can_take_focus()) {
    active_->widget().setFocus();
  } else {
    move_focus(Direction::forward);
  }
  activate();
  if (style_.modal) wait_until_hidden();
}

void Form::hide() {
  if (!shown_) return;
  // Cleared before the loop is told to quit, because wait_until_hidden() goes on waiting while it
  // is set.
  shown_ = false;
  std::erase(app.shown_forms, this);
  widget().hide();
  if (loop_) loop_->quit();
  deactivate();
}

void Form::wait_until_hidden() {
  // An outer call is already waiting, and it goes on for as long as the form is shown.
  if (loop_) return;
  const ui::Shell& shell = s.desktop->shell();
  // Hiding and showing again within one handler quits the loop but leaves the form shown, so a new
  // loop must start.
  while (shown_) {
    shell.check_quit();
    QEventLoop loop;
    const auto waiting = scoped_value(loop_, &loop);
    loop.exec();
  }
  shell.check_quit();
}

void Form::destroy() {
  hide();
  // The flag is set before unload() runs, so an unload() that calls destroy() does not run a
  // second time.
  if (!std::exchange(destroyed_, true)) unload();
}

std::optional<Binding> Form::resolve(std::string_view) { return std::nullopt; }
bool Form::key_press(const QKeyEvent&) { return false; }

}  // namespace compras::forms
