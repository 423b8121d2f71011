/*
 * Tells the user things in four ways: a status line, a message that waits for a key, a toast, and
 * a card shown during long work. The status line prefers the message to the hint, which comes back
 * once the message is cleared. A toast too long for one screen becomes a message that waits. The
 * card is painted directly, because the work it reports on may not return to the event loop for a
 * while.
 */
#include "platform/ui/qt/notices.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

#include "platform/ui/qt/input.h"
#include "platform/ui/qt/sheet.h"
#include "platform/ui/qt/shell.h"
#include "platform/ui/qt/style.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

constexpr int kPictureSize = 40;
constexpr int kMessageWidth = 100;
constexpr std::size_t kLinesOnScreen = 26;
constexpr int kRepaintInterval = 50;  // Milliseconds.

QLabel* plain_label(const QString& text = {}, QWidget* parent = nullptr) {
  auto* label = new QLabel(parent);
  // Set before the text, so that markup in it is shown as it was typed.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

/// The text in as many screenfuls as it needs.
std::vector<std::string> pages_of(std::string_view text) {
  // Starts with one page, so even an empty text has a first page for the callers that take it.
  std::vector<std::string> pages(1);
  std::size_t count = 0;
  for (const std::string& line : wrap(text, kMessageWidth)) {
    // With 27 lines, the last one finds a count of 26 and opens a second page. The first line of
    // each page gets no line break before it.
    if (count > 0 && count % kLinesOnScreen == 0) pages.emplace_back();
    pages.back() += (count++ % kLinesOnScreen == 0 ? "" : "\n") + line;
  }
  return pages;
}

}  // namespace

Notices::Notices(Shell& shell) : shell_(shell), status_line_(plain_label()) {
  status_line_->setObjectName("status_line");
  status_line_->setIndent(8);
  // Ignoring the width keeps a long message from widening the window.
  status_line_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  shell.main_window().statusBar()->addWidget(status_line_, 1);
}

void Notices::set_message(std::string_view message) {
  message_ = replace_all(message, "\r", " ");
  show_status();
  // Painted at once, since slow work may follow before Qt would get round to it.
  if (!message_.empty()) status_line_->repaint();
}

void Notices::set_hint(std::string_view hint, bool focus_moved) {
  hint_ = hint;
  // The message outlasts a mere change of hint and goes only when the focus moves.
  if (focus_moved) message_.clear();
  show_status();
}

std::string Notices::status() const { return message_.empty() ? hint_ : message_; }

void Notices::show_status() { status_line_->setText(to_qt(status())); }

void Notices::wait_for_key(std::string_view text) {
  clear_toast();
  const auto waiting = scoped_value(waits_for_key_, true);
  for (const std::string& page : pages_of(text)) {
    Sheet sheet(shell_, Sheet::Kind::untitled);
    auto* picture = new QLabel;
    picture->setPixmap(shell_.icon("dialog-information").pixmap(kPictureSize));
    auto* grid = new QGridLayout(&sheet.page());
    grid->setContentsMargins(22, 18, 28, 14);
    grid->setHorizontalSpacing(16);
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(styled("strong", plain_label(to_qt(page))), 0, 1);
    grid->addWidget(styled("note", plain_label("Pulse una tecla para continuar")), 1, 1);
    sheet.set_title("Atención");

    // Declared after the sheet and so destroyed before it, as it refers to the sheet's root.
    Input::Layer layer(shell_.input(), sheet.root());
    // The empty task does nothing but end the wait below, just as a key does.
    sheet.on_click = [&layer] { layer.post([] {}); };
    sheet.show();
    layer.next();
  }
}

void Notices::show_toast(std::string_view text) {
  const std::vector<std::string> pages = pages_of(text);
  // What does not fit on screen could not be read before the next key cleared it.
  if (pages.size() > 1) return wait_for_key(text);
  clear_toast();
  QWidget& window = shell_.front_window();
  toast_ = styled("toast", plain_label(to_qt(pages.front()), &window));
  toast_->setObjectName("toast");
  // Clicks go through to what lies under it.
  toast_->setAttribute(Qt::WA_TransparentForMouseEvents);
  toast_->setStyleSheet(toolkit_style_sheet());
  toast_->adjustSize();
  // Sixteen pixels from the top right corner: in a window 800 wide, a toast of 300 starts at 484.
  // One wider than the window starts at 0.
  toast_->move(std::max(0, window.width() - toast_->width() - 16), 16);
  toast_->show();
  // A window that opens next must not hide it.
  QTimer::singleShot(0, toast_, &QWidget::raise);
}

void Notices::clear_toast() { delete toast_; }

void Notices::open_work_window() {
  auto* title = styled("card_title", new QWidget);
  auto* title_row = new QHBoxLayout(title);
  title_row->setContentsMargins(14, 7, 14, 7);
  title_row->addWidget(plain_label("TRABAJANDO..."));

  auto* content = new QWidget;
  content->setMinimumWidth(380);
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(22, 18, 22, 18);
  grid->setHorizontalSpacing(16);
  grid->setColumnStretch(1, 1);
  grid->addWidget(work_picture_ = new QLabel, 0, 0);
  grid->addWidget(work_text_ = styled("strong", plain_label()), 0, 1);
  grid->addWidget(work_progress_ = new QProgressBar, 1, 0, 1, 2);
  work_text_->setObjectName("espera");
  work_progress_->setRange(0, 100);
  // Stays hidden until progress is first reported, as some work reports none.
  work_progress_->hide();
  work_ = new Card(title, content, &shell_.front_window());
}

void Notices::show_work(std::string_view text, std::string_view picture) {
  // The card is made once, and later calls change only its picture and text.
  if (!work_) open_work_window();
  work_picture_->setPixmap(shell_.icon(picture).pixmap(kPictureSize));
  // The card shows no more than the first page of a long text.
  work_text_->setText(to_qt(pages_of(text).front()));
  set_message(text);
  paint_now();
}

void Notices::show_progress(Int done, Int total) {
  // Also keeps the division below from dividing by zero.
  if (!work_ || total <= 0) return;
  // Calls that come faster than this are dropped, so that painting does not slow the work. The
  // first is always shown, as the bar is not yet visible.
  if (work_progress_->isVisible() && since_painted_.elapsed() < kRepaintInterval) return;
  // 3 of 8 gives 37, and more than the total stays at 100.
  work_progress_->setValue(static_cast<int>(std::clamp<Int>(done * 100 / total, 0, 100)));
  work_progress_->show();
  paint_now();
}

void Notices::end_work() {
  delete work_;
  set_message({});
}

void Notices::paint_now() {
  // The new text may change the size, so the layout is brought up to date before the card is
  // centred.
  work_->layout()->activate();
  work_->centre();
  work_->show();
  work_->raise();
  // Paints before it returns, instead of leaving it to the event loop, and covers the whole
  // window, including where the card stood before.
  work_->window()->repaint();
  since_painted_.start();
}

}  // namespace compras::ui
