/*
 * Turns a finished report into paper or PDF. Printing picks between the two from the desktop's
 * printer setting and from whether a printer exists, and both ways meet in one painting loop that
 * handles copies and page ranges. The page geometry is shared too, with the origin at the paper's
 * corner, so a mark falls in the same place on either. The setting lives in `desktop.printer`: the
 * set-up dialog writes it and the next print reads it.
 */
#include "platform/reports/output.h"

#include <fmt/core.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/os/atomic_file.h"
#include "platform/reports/typesetter.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/list.h"
#include "platform/ui/qt/shell.h"

namespace compras::reports {
namespace {

// Makes 2540 units to the inch. A device of 1200 dots per inch is thus painted at 1200 / 2540 =
// 0.472 dots per unit, and an A4 width of 21000 units takes about 9921 dots.
constexpr double kUnitsPerInch = 25.4 * kMillimetre;

// Qt wants the size upright and the turn given apart. Paper of 29700 x 21000 becomes a 210 x 297
// mm page in landscape; the empty margins leave the report's own margin as the one that counts.
QPageLayout page_layout(const Paper& paper) {
  const auto [shorter, longer] = std::minmax(paper.width, paper.height);
  const QPageSize size(QSizeF(shorter, longer) / kMillimetre, QPageSize::Millimeter);
  return {size, paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait, {}};
}

/// Whole copies, one after another, of the pages in the device's range. False when it fails.
bool paint_on(QPagedPaintDevice& device, const Report& report, int copies) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Empty when no range was chosen, which means the whole report.
  const QPageRanges chosen = device.pageRanges();
  Typesetter typesetter;
  // Outlives the loop over copies, because the device starts with a page already open. Pages 2 and
  // 3 in two copies come out as 2, 3, 2, 3 with three calls of `newPage`: one before each page but
  // the first, also between copies.
  bool first = true;
  for (int copy = 0; copy < copies; ++copy) {
    for (int number = 0; const Page& page : report.pages) {
      // The number goes up before the test, so that skipped pages are counted and the range refers
      // to the report's own numbering, from 1.
      if (++number; !chosen.isEmpty() && !chosen.contains(number)) continue;
      if (!std::exchange(first, false) && !device.newPage()) return false;
      typesetter.paint(painter, page, device.logicalDpiX() / kUnitsPerInch);
    }
  }
  // Ending the painter completes the document, so the PDF's bytes can be read as soon as this
  // returns.
  return painter.end();
}

// Off screen it answers no even where printers are installed, which sends the report to a PDF
// without opening a print dialog.
bool has_printer() {
  return QGuiApplication::platformName() != "offscreen" &&
         !QPrinterInfo::availablePrinterNames().isEmpty();
}

/// The title may hold what users typed, so only its letters and digits reach the path.
std::filesystem::path new_pdf_file(const std::filesystem::path& folder, const std::string& title) {
  QString letters = ui::to_qt(title);
  for (QChar& c : letters) c = c.isLetterOrNumber() ? c : ' ';
  const std::string name = letters.simplified().replace(' ', '-').toStdString();
  std::filesystem::path file = folder / (name + ".pdf");
  std::error_code unreadable;
  // An existing file is kept: after `Ventas.pdf` come `Ventas_2.pdf` and `Ventas_3.pdf`. When the
  // look-up itself fails, `exists` gives false and the loop ends, leaving the fault to show when
  // the file is written.
  for (int number = 2; std::filesystem::exists(file, unreadable); ++number) {
    file = folder / fmt::format("{}_{}.pdf", name, number);
  }
  return file;
}

bool choose_printer(ui::Desktop& desktop, QPrinter& printer, const Report& report,
                    PrinterDialog kind) {
  // Answers true without asking for the other kinds, so false means that the user cancelled.
  if (kind != PrinterDialog::print) return true;
  QPrintDialog dialog(&printer, &desktop.shell().front_window());
  dialog.setMinMax(1, static_cast<int>(report.pages.size()));
  return desktop.shell().exec(dialog) == QDialog::Accepted;
}

void print_once(ui::Desktop& desktop, const Report& report, const PrintJob& job) {
  if (desktop.printer.pdf || !has_printer()) {
    const std::filesystem::path file = new_pdf_file(job.pdf_folder, report.title);
    write_pdf(report, file, job.copies);
    desktop.message_box(std::string(has_printer() ? "" : "No hay impresora. ") +
                            "Se ha guardado en:\r" + file.string(),
                        "Imprimir");
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  // An empty name leaves Qt's default printer in place.
  if (!desktop.printer.name.empty()) printer.setPrinterName(ui::to_qt(desktop.printer.name));
  printer.setDocName(ui::to_qt(report.title));
  // Puts the origin at the corner of the paper and not of the printable area. Marks already count
  // the report's margin from that corner and would otherwise be shifted by the printer's.
  printer.setFullPage(true);
  const QPageLayout paper = page_layout(report.paper);
  printer.setPageSize(paper.pageSize());
  printer.setPageOrientation(paper.orientation());
  // The paper is set before the dialog, so that it opens on the report's size and orientation. A
  // cancelled dialog ends the job without a message.
  if (!choose_printer(desktop, printer, report, job.dialog)) return;
  if (!paint_on(printer, report, job.copies) || printer.printerState() == QPrinter::Error) {
    desktop.message_box("No se ha podido imprimir.", "Imprimir");
  }
}

}  // namespace

void print(ui::Desktop& desktop, const Report& report, const PrintJob& job) {
  if (job.dialog == PrinterDialog::setup) printer_setup(desktop);
  print_once(desktop, report, job);
  if (job.dialog == PrinterDialog::setup) printer_setup(desktop);
}

void printer_setup(ui::Desktop& desktop) {
  const QStringList printers =
      has_printer() ? QPrinterInfo::availablePrinterNames() : QStringList();
  const QString current = desktop.printer.name.empty() ? QPrinterInfo::defaultPrinterName()
                                                       : ui::to_qt(desktop.printer.name);
  // The place goes in a second cell, for which the list below has no column, so it travels with
  // the row unseen. With two printers they carry 0 and 1, and the PDF row carries 2.
  ui::ListRows rows;  // Each carries its place along.
  for (const QString& name : printers)
    rows.push_back({{name.toStdString(), Int{std::ssize(rows)}}});
  rows.push_back({{std::string("Archivo PDF"), Int{std::ssize(rows)}}});
  // Starts on the PDF row also when the printer in the setting is no longer installed.
  const Int start = desktop.printer.pdf || !printers.contains(current) ? std::ssize(printers)
                                                                       : printers.indexOf(current);
  const auto chosen =
      ui::browse(desktop, "Configurar impresora", {{"Imprimir en", Picture::text(40)}},
                 ui::source_of([&] { return rows; }, start));
  if (!chosen) return;
  const Int k = as<Int>(chosen->cells.at(1));
  desktop.printer =
      k < printers.size() ? ui::Printer{false, printers[k].toStdString()} : ui::Printer{true, {}};
}

void write_pdf(const Report& report, const std::filesystem::path& file, int copies) {
  // Painting goes to memory first. The file is touched after the whole PDF has been made, so a
  // failure in painting leaves an earlier file as it was.
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  QPdfWriter writer(&bytes);
  writer.setTitle(ui::to_qt(report.title));
  writer.setPageLayout(page_layout(report.paper));
  if (!paint_on(writer, report, copies)) throw FileError(file, "no se ha podido crear");
  replace_file(file, bytes.data().toStdString());
}

}  // namespace compras::reports
