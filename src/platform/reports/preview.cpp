/*
 * Shows a report in a modal window, one page at a time. The toolbar and its shortcuts change the
 * page or the zoom, and both end in redrawing the current page as a picture held by a label inside
 * a scroll area. It is painted by the same typesetter as the printed page, so they differ in scale
 * alone. The window keeps references to the report and the job, which must outlive it.
 */
#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

#include "platform/reports/output.h"
#include "platform/reports/typesetter.h"
#include "platform/ui/qt/shell.h"

namespace compras::reports {
namespace {

/// The screen's dots for each unit, at 100 %.
constexpr double kLifeSize = 96 / (25.4 * kMillimetre);
// Also the smallest zoom, so the range runs from 25 to 300 in steps that pass through 100.
constexpr int kZoomStep = 25;
constexpr int kMostZoom = 300;

/// Draws only the page on show, however many there are.
class PreviewWindow : public QDialog {
 public:
  PreviewWindow(ui::Desktop& desktop, const Report& report, const PrintJob& job)
      : QDialog(&desktop.shell().front_window()), shell_(desktop.shell()), report_(report) {
    setWindowTitle("Vista previa - " + ui::to_qt(report.title));
    resize(shell_.main_window().size() * 0.94);
    position_.setObjectName("pagina");
    position_.setMargin(6);

    // It is -1 for a report without pages, which `turn_to` ignores.
    const int last = static_cast<int>(report.pages.size()) - 1;
    add("go-first", "Primera página", Qt::Key_Home, [this] { turn_to(0); });
    add("go-previous", "Página anterior", Qt::Key_PageUp, [this] { turn_to(page_ - 1); });
    toolbar_.addWidget(&position_);
    add("go-next", "Página siguiente", Qt::Key_PageDown, [this] { turn_to(page_ + 1); });
    add("go-last", "Última página", Qt::Key_End, [this, last] { turn_to(last); });
    toolbar_.addSeparator();
    add("zoom-out", "Reducir", Qt::Key_Minus, [this] { zoom_by(-kZoomStep); });
    add("zoom-in", "Ampliar", Qt::Key_Plus, [this] { zoom_by(kZoomStep); });
    toolbar_.addSeparator();
    // Captures by reference: the desktop, the report and the job belong to the caller, and
    // `preview` keeps them alive until the window has closed.
    add("document-print", "Imprimir", QKeySequence::Print, [&] { print(desktop, report, job); });
    add("window-close", "Cerrar", {}, [this] { reject(); });

    view_.setAlignment(Qt::AlignCenter);
    view_.setBackgroundRole(QPalette::Dark);
    view_.setWidget(&sheet_);
    sheet_.setMargin(12);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(&toolbar_);
    column->addWidget(&view_);
    // Gives the keyboard to the page, so that the arrow keys scroll it from the start.
    view_.setFocus();
    turn_to(0);
  }

 private:
  void add(std::string_view icon, const QString& text, const QKeySequence& key,
           std::function<void()> action) {
    QAction* button = toolbar_.addAction(shell_.icon(icon), text);
    button->setShortcut(key);
    // Every button runs its action through the shell's `guard`, so nothing here calls an action
    // directly from Qt's signal.
    connect(button, &QAction::triggered, this,
            [this, action = std::move(action)] { shell_.guard(action); });
  }

  void turn_to(int page) {
    const auto count = static_cast<int>(report_.pages.size());
    // The buttons are not disabled at the ends: going back from the first page or on from the last
    // asks for a page out of range and changes nothing.
    if (page < 0 || page >= count) return;
    page_ = page;
    position_.setText(QString("Página %1 de %2").arg(page + 1).arg(count));
    // A new page is shown from its top, while a change of zoom leaves the scroll bar alone.
    view_.verticalScrollBar()->setValue(0);
    draw();
  }

  void zoom_by(int step) {
    zoom_ = std::clamp(zoom_ + step, kZoomStep, kMostZoom);
    draw();
  }

  void draw() {
    // Counts the screen's physical dots. At 100 % an A4 width of 21000 units takes about 794 dots,
    // or 1587 where the device's pixel ratio is 2.
    const double scale = kLifeSize * zoom_ / 100 * devicePixelRatioF();
    QPixmap picture(QSize(report_.paper.width, report_.paper.height) * scale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    typesetter_.paint(painter, report_.pages.at(page_), scale);
    painter.end();
    // Set after painting, since a painter on a picture that already had the ratio would apply it a
    // second time. The label then shows the 1587 dots in the space of 794, with the finer detail
    // kept.
    picture.setDevicePixelRatio(devicePixelRatioF());
    sheet_.setPixmap(picture);
    // The scroll area does not resize its widget by default, so the label must take the picture's
    // new size itself for the scroll bars to follow.
    sheet_.adjustSize();
  }

  ui::Shell& shell_;
  const Report& report_;
  Typesetter typesetter_;
  int page_ = 0;
  int zoom_ = 100;

  // Each parent comes before its child, and so outlives it.
  QToolBar toolbar_;
  QLabel position_;
  QScrollArea view_;
  QLabel sheet_;
};

}  // namespace

void preview(ui::Desktop& desktop, const Report& report, const std::filesystem::path& pdf_folder) {
  // Lives on this frame while `exec` runs the window, which refers to it. Printing from here asks
  // for the printer and the pages, and makes one copy.
  const PrintJob job{pdf_folder, PrinterDialog::print};
  PreviewWindow window(desktop, report, job);
  desktop.shell().exec(window);
}

}  // namespace compras::reports
