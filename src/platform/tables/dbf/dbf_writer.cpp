/*
 * Encodes rows into the bytes of a table file, and long texts and pictures into its memo file. The
 * constructor fixes the layout and writes a first header, `add` appends rows, and `commit`
 * completes both files and puts them in place together.
 */
#include "platform/tables/dbf/dbf_writer.h"

#include <fmt/core.h>

#include "platform/tables/dbf/memo_file.h"
#include "platform/values/text.h"

namespace compras {

DbfWriter::DbfWriter(const std::filesystem::path& path, const DbfColumns& columns,
                     CodePage code_page)
    : path_(path),
      layout_(std::make_unique<DbfLayout>(DbfLayout::plan(path, columns, code_page))),
      file_(path) {
  file_.append(layout_->header());
  if (layout_->has_memos()) memos_ = std::make_unique<MemoWriter>(path);
}

DbfWriter::~DbfWriter() = default;

void DbfWriter::add(const Values& row) {
  std::string bytes = " ";
  for (std::size_t column = 0; column < layout_->fields.size(); ++column) {
    const DbfField& field = layout_->fields[column];
    const std::string cell = encode(field, row.at(column));
    // Widths are compared after encoding, in bytes of the code page. The check also keeps the
    // subtraction for `indent` from wrapping round.
    if (cell.size() > field.size) {
      throw FileError(path_, fmt::format("el valor de la fila {} no cabe en la columna «{}»",
                                         layout_->row_count + 1, field.column.name));
    }
    bytes.resize(field.offset + field.size, ' ');
    // Text stands at the left and the rest at the right: "12.50" in a field of 8 has an indent of
    // 3.
    const std::size_t indent = field.column.type == ColumnType::text ? 0 : field.size - cell.size();
    bytes.replace(field.offset + indent, cell.size(), cell);
  }
  file_.append(bytes);
  ++layout_->row_count;
}

void DbfWriter::commit() {
  file_.append({&kDbfEndMark, 1});
  // The first header said 0 rows, as the count is known only now. This one must be just as long,
  // or it would run into the rows.
  file_.overwrite(0, layout_->header());
  if (memos_) {
    file_.commit_with(memos_->finish());
  } else {
    file_.commit();
  }
}

std::string DbfWriter::encode(const DbfField& field, const Value& value) {
  switch (field.column.type) {
    case ColumnType::text:
      return from_utf8(trim_right(as<std::string>(value)), layout_->code_page);
    case ColumnType::whole:
    case ColumnType::number:
      return as<Decimal>(value).to_fixed(field.column.decimals);
    case ColumnType::date:
      return as<Date>(value).to_key();
    case ColumnType::logical:
      return as<bool>(value) ? "T" : "F";
    case ColumnType::memo:
    case ColumnType::blob:
      break;
  }
  std::string bytes = as<std::string>(value);
  if (field.column.type == ColumnType::memo) bytes = from_utf8(bytes, layout_->code_page);
  // An empty value takes no block. Its field stays blank, which `DbfReader` reads as block 0.
  return bytes.empty() ? "" : std::to_string(memos_->add(bytes, field.column.type));
}

}  // namespace compras
