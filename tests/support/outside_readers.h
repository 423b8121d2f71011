#pragma once

// Programs that share no code with ours read what we print and export.

#include "platform/values/text.h"
#include "support/dbf_tool.h"

namespace compras::test {

/// The text of each page of a PDF, with " / " between its lines and one blank between its words.
inline std::vector<std::string> pdf_pages(const std::filesystem::path& file) {
  const std::string text = run_dbf_tool(file.parent_path(), R"(
import subprocess
text = subprocess.check_output(['pdftotext', '-layout', ')" + file.filename().string() +
                                                                R"(', '-'])
for page in text.decode().split('\f')[:-1]:
    print(' / '.join(' '.join(line.split()) for line in page.splitlines() if line.strip()))
)");
  const auto pages = lines_of(text);
  return {pages.begin(), pages.end()};
}

/// The rows of a workbook, one tuple a line, as Python writes them.
inline std::string spreadsheet_rows(const std::filesystem::path& file) {
  return run_dbf_tool(file.parent_path(), R"(
import openpyxl
for row in openpyxl.load_workbook(')" + file.filename().string() +
                                              R"(').active.values:
    print(tuple(cell.date().isoformat() if isinstance(cell, datetime) else cell for cell in row))
)");
}

}  // namespace compras::test
