/*
 * Builds the surface that a form stands on, in one of three shapes. A screen with nothing above it
 * becomes a page of the main window's stack; anything else over the main window becomes a card on
 * a dimming veil; over another window it becomes a modal dialog. The constructor chooses the
 * shape, show places it, and the destructor gives the focus back. In all three, root_ owns the
 * widgets and page_ holds the contents.
 */
#include "platform/ui/qt/sheet.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>

#include "platform/ui/qt/input.h"
#include "platform/ui/qt/pictures.h"
#include "platform/ui/qt/shell.h"
#include "platform/ui/qt/style.h"

namespace compras::ui {
namespace {

/// Takes the clicks that its children leave.
class Backdrop : public QWidget {
 public:
  Backdrop(QWidget* parent, const Action& on_click) : QWidget(parent), on_click_(on_click) {}

 private:
  void mousePressEvent(QMouseEvent*) override {
    if (on_click_) on_click_();
  }

  // Held by reference, so a click runs whatever the action holds by then; the action must outlive
  // this widget.
  const Action& on_click_;
};

/// Dims all of the main window but its status line.
class Veil : public Backdrop {
 public:
  Veil(QMainWindow& window, const Action& on_click) : Backdrop(&window, on_click), window_(window) {
    window.installEventFilter(this);
    cover();
  }

 private:
  void cover() { resize(window_.width(), window_.height() - window_.statusBar()->height()); }

  // Follows the main window's size. The veil is resized first because the card centres itself in
  // it, and false lets the window handle the event as well.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize) return false;
    cover();
    if (auto* card = dynamic_cast<Card*>(findChild<QWidget*>({}, Qt::FindDirectChildrenOnly))) {
      card->centre();
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(20, 32, 48, 70));
  }

  QMainWindow& window_;
};

// Another layer on top of the current screen rules this out, since a new page in the stack would
// change what lies beneath that layer.
bool can_fill_main_window(Shell& shell) {
  const Input::Layer* top = shell.input().top();
  return &shell.front_window() == &shell.main_window() &&
         (!top || &top->root() == shell.screens().currentWidget());
}

void set_background(QWidget& page, const QString& file) {
  if (file.isEmpty()) return;
  page.setObjectName("papered");
  // The id selector keeps the picture off the page's children, which a bare rule would also reach.
  page.setStyleSheet(QString("#papered { background-image: url(\"%1\"); }").arg(file));
}

}  // namespace

Card::Card(QWidget* title, QWidget* content, QWidget* parent)
    : QWidget(parent, Qt::SubWindow), title_(title) {
  // Without this attribute a subclass of QWidget does not paint its style sheet's background.
  styled("card", this)->setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(toolkit_style_sheet());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  if (title) column->addWidget(title);
  column->addWidget(content, 1);
}

// Leaves at least 24 pixels free each way and sits a little above the middle. In a room of
// 800x600, a hint of 900x300 gives a card of 776x300 at (12, 120).
void Card::centre() {
  const QSize room = parentWidget()->size();
  resize(sizeHint().boundedTo(room - QSize(24, 24)));
  move((room.width() - width()) / 2, (room.height() - height()) * 2 / 5);
}

void Card::mousePressEvent(QMouseEvent* event) {
  const bool on_title = title_ && title_->geometry().contains(event->pos());
  grip_ = on_title ? std::optional(event->pos()) : std::nullopt;
  // A press off the title is left to the parent, where the backdrop's click action gets it.
  event->setAccepted(on_title);
}

void Card::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pointer = mapToParent(event->pos());
  // The pointer must stay inside the parent, not the card, which may hang over the edge. Held at
  // (40, 10) with the pointer at (200, 100), the card moves to (160, 90).
  if (grip_ && parentWidget()->rect().contains(pointer)) move(pointer - *grip_);
}

Sheet::Sheet(Shell& shell, Kind kind)
    : shell_(shell),
      fills_main_window_(kind == Kind::screen && can_fill_main_window(shell)),
      earlier_focus_(shell.front_window().focusWidget()),
      page_(new QWidget) {
  set_background(*page_,
                 shell.pictures().own_file(fills_main_window_ ? "fondo.bmp" : "fondo2.bmp"));
  QWidget& host = shell.front_window();
  if (&host == &shell.main_window() && !fills_main_window_) {
    root_ = std::make_unique<Veil>(shell.main_window(), on_click);
    card_ = new Card(kind == Kind::untitled ? nullptr : make_title_bar(), page_, root_.get());
    if (kind == Kind::resizable_dialog) {
      card_->layout()->addWidget(new QSizeGrip(card_));
      card_->layout()->itemAt(card_->layout()->count() - 1)->setAlignment(Qt::AlignRight);
    }
    return;
  }

  // A filling page starts without a parent, because the stack adopts it in show.
  root_ = std::make_unique<Backdrop>(fills_main_window_ ? nullptr : &host, on_click);
  root_->setStyleSheet(toolkit_style_sheet());
  auto* column = new QVBoxLayout(root_.get());
  column->setContentsMargins({});
  column->addWidget(styled("page", page_));
  if (fills_main_window_) return;
  root_->setWindowFlag(Qt::Dialog);
  // Set before the window is shown, as a change of modality has no effect on a visible one.
  root_->setWindowModality(Qt::ApplicationModal);
}

Sheet::~Sheet() {
  // First, or Qt would hand the focus to some other field and drop that one's selection.
  if (earlier_focus_) earlier_focus_->setFocus(Qt::ActiveWindowFocusReason);
  // Read before root_ goes. Only a dialog has a host window to activate again.
  QWidget* host = root_->isWindow() ? root_->parentWidget() : nullptr;
  root_.reset();
  if (host) host->activateWindow();
}

QWidget* Sheet::make_title_bar() {
  auto* bar = styled("card_title", new QWidget);
  auto* close = new QToolButton;
  close->setText("×");
  close->setToolTip("Cerrar");
  // The button must not take the focus from the field being edited; a click on it goes through the
  // input as Escape.
  close->setFocusPolicy(Qt::NoFocus);
  QObject::connect(close, &QToolButton::clicked,
                   [this] { shell_.input().press({Qt::Key_Escape}); });
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(14, 6, 6, 6);
  row->addWidget(title_ = new QLabel, 1);
  row->addWidget(close);
  title_->setTextFormat(Qt::PlainText);
  return bar;
}

void Sheet::set_title(const QString& title) {
  root_->setWindowTitle(title);
  if (title_) title_->setText(title);
}

void Sheet::show() {
  if (fills_main_window_) {
    shell_.screens().setCurrentIndex(shell_.screens().addWidget(root_.get()));
  } else {
    // Done here and not on construction, since the size hint depends on what has been put in the
    // page by now.
    if (card_) card_->centre();
    root_->show();
    root_->raise();
  }
  root_->setFocus();
}

}  // namespace compras::ui
