#pragma once

// Where a report goes. A file that cannot be written throws `FileError`.

#include "platform/reports/report.h"

namespace compras::ui {
class Desktop;
}

namespace compras::reports {

enum class PrinterDialog {
  none,
  print,  ///< Chooses the printer and the pages.
  setup,  ///< The printer set-up before printing, and again after it for what is printed next.
};

struct PrintJob {
  /// Where the PDF goes when there is no printer. It is named after the report's title.
  std::filesystem::path pdf_folder;
  PrinterDialog dialog = PrinterDialog::none;
  int copies = 1;
};

/// Prints it where `desktop.printer` says. Without a printer, or off screen, it writes a new PDF
/// file and says where.
void print(ui::Desktop& desktop, const Report& report, const PrintJob& job);

/// Lets the user choose where printing goes from now on: a printer, or PDF files.
void printer_setup(ui::Desktop& desktop);

/// Shows it page by page, with a button to print it, until the user closes the window.
void preview(ui::Desktop& desktop, const Report& report, const std::filesystem::path& pdf_folder);

void write_pdf(const Report& report, const std::filesystem::path& file, int copies = 1);

}  // namespace compras::reports
