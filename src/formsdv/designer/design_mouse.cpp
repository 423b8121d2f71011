#include "formsdv/designer/design_mouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>

#include "formsdv/controls/grid.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/designer/actions.h"
#include "formsdv/designer/menus.h"

namespace compras::forms {
namespace {

// In a grid, a heading or a cell stands for its column; a page frame stands for its page.
Control& designed_at(Control& control, const QWidget& target, const QMouseEvent& mouse) {
  if (auto* frame = dynamic_cast<PageFrame*>(&control); frame && frame->page_count() > 0) {
    const auto* tabs = qobject_cast<const QTabBar*>(&target);
    const int tab = tabs ? tabs->tabAt(mouse.pos()) : -1;
    if (tab >= 0) frame->set_active_page(tab + 1);
    return frame->page(frame->active_page());
  }
  auto* grid = dynamic_cast<Grid*>(&control);
  if (!grid) return control;
  const auto& view = static_cast<QTableView&>(grid->widget());
  const bool on_column = view.horizontalHeader()->isAncestorOf(&target) ||
                         (&target == view.viewport() && view.indexAt(mouse.pos()).isValid());
  GridColumn* column = on_column ? grid->column_at(mouse.globalPosition().toPoint().x()) : nullptr;
  return column ? *column : control;
}

class DesignMouse : public QObject {
 public:
  explicit DesignMouse(Design design) : design_(std::move(design)) {
    qApp->installEventFilter(this);
  }

 private:
  struct Drag {
    Control* control;
    QPoint pressed_at;  // On the screen.
    Rect from;
    bool moving = false;
  };

  bool eventFilter(QObject* target, QEvent* event) override {
    Form& form = design_.form;
    if (!target->isWidgetType()) return false;
    auto& widget = static_cast<QWidget&>(*target);
    if (widget.window() != &form.widget()) return false;
    bool used = false;
    form.guard([&] { used = handle(widget, *event); });
    return used;
  }

  // Answers whether it has used the event up.
  bool handle(QWidget& target, QEvent& event) {
    const bool window = &target == &design_.form.widget();

    switch (event.type()) {
      case QEvent::MouseButtonPress:
        return press(target, static_cast<QMouseEvent&>(event));
      case QEvent::MouseMove:
        return drag_ && move(static_cast<QMouseEvent&>(event));
      case QEvent::MouseButtonRelease:
        return drag_ && drop();
      case QEvent::ContextMenu:
        return true;
      case QEvent::Paint:
        // By its first painting the window manager has put the form where it wants it.
        if (window && !on_screen_) on_screen_ = design_.form.bounds();
        return false;
      case QEvent::Hide:
        if (window) record_window();
        return false;
      default:
        return false;
    }
  }

  bool press(QWidget& target, const QMouseEvent& mouse) {
    // A press that a widget does not want comes by again for each of its parents.
    if (target.childAt(mouse.pos())) return false;
    drag_.reset();
    Control* control = design_.form.control_of(target);
    if (!control) return false;
    const QPoint on_screen = mouse.globalPosition().toPoint();
    if (mouse.button() == Qt::RightButton) {
      open_menu(designed_at(*control, target, mouse), on_screen);
      return true;
    }
    const bool fixed = control->kind() == Kind::form || control->kind() == Kind::page;
    if (may_move() && !fixed && !qobject_cast<QScrollBar*>(&target)) {
      drag_ = Drag{control, on_screen, control->bounds()};
      // A list would open its drop-down, a window of its own that takes the mouse away.
      return qobject_cast<QComboBox*>(&target) != nullptr;
    }
    return false;
  }

  void open_menu(Control& object, const QPoint& on_screen) {
    if (object.kind() == Kind::form && !may_move()) return;
    const auto* container = dynamic_cast<Container*>(&object);
    const QPoint inside = container ? container->canvas().mapFromGlobal(on_screen) : QPoint();
    open_design_menu(design_, {object, std::max(inside.x(), 0), std::max(inside.y(), 0)},
                     on_screen);
  }

  bool move(const QMouseEvent& mouse) {
    if (!(mouse.buttons() & Qt::LeftButton)) return false;
    const QPoint shift = mouse.globalPosition().toPoint() - drag_->pressed_at;
    if (!drag_->moving && shift.manhattanLength() < QApplication::startDragDistance()) return false;
    drag_->moving = true;

    // It stays inside its container, where it can be reached again.
    const QSize room = drag_->control->parent()->canvas().size();
    Rect to = drag_->from;
    to.left = std::clamp(to.left + shift.x(), 0, std::max({room.width() - to.width, to.left, 0}));
    to.top = std::clamp(to.top + shift.y(), 0, std::max({room.height() - to.height, to.top, 0}));
    drag_->control->set_bounds(to);
    return true;
  }

  bool drop() {
    const Drag drag = *std::exchange(drag_, std::nullopt);
    if (!drag.moving) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(&drag.control->widget())) {
      button->setDown(false);
    }
    // A move that cannot be kept does not stay on the screen either.
    if (!cambia_posicion(design_, *drag.control)) drag.control->set_bounds(drag.from);
    return true;
  }

  // Once, as the form leaves the screen, rather than at every step of a move. Moving the form
  // counts as resizing it, not as moving its controls.
  void record_window() {
    const std::optional<Rect> before = std::exchange(on_screen_, std::nullopt);
    if (!before || !(design_.mode.lTodo || design_.mode.lTamanio)) return;
    const Rect now = design_.form.bounds();
    if (now.width != before->width || now.height != before->height) {
      cambia_tamanio(design_, design_.form);
    }
    if (now.left != before->left || now.top != before->top) cambia_posicion(design_, design_.form);
  }

  bool may_move() const { return design_.mode.lTodo || design_.mode.lMover; }

  Design design_;
  std::optional<Drag> drag_;
  std::optional<Rect> on_screen_;
};

}  // namespace

void start_designing(Design design) {
  Form& form = design.form;
  form.keep(std::make_unique<DesignMouse>(std::move(design)));
}

}  // namespace compras::forms
