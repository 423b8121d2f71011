#include "books_on_disk.h"

#include <fmt/core.h>

#include <functional>
#include <map>

#include "document/document_change.h"
#include "entradas/invoice_rules.h"
#include "intake/intake_kind.h"
#include "intake/intake_run.h"
#include "schema/all_tables.h"
#include "schema/first_start.h"
#include "schema/purchases.h"

namespace compras::bench {
namespace {

namespace fs = std::filesystem;

/// Books made before the tables last changed are made again.
std::size_t layout_hash() {
  std::string layout;
  for (const Table* table : schema::all_tables()) {
    layout += table->name();
    for (const AnyColumn& column : table->columns()) {
      layout += fmt::format(",{}:{}", column.name(), static_cast<int>(column.type()));
    }
    layout += ';';
  }
  return std::hash<std::string>{}(layout);
}

fs::path kept_books(const ImportShape& shape) {
  const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  return build / "bench-books" /
         fmt::format("{}-{}-{}-{}-{}-{:016x}", shape.lines, shape.lines_per_invoice,
                     shape.lines_per_article, shape.lines_per_supplier, shape.with_notes,
                     layout_hash());
}

/// The invoices of an intake came with their goods, which their delivery notes had posted. Those
/// of these books are as if typed on the screen, without a note: each posts its goods.
void post_goods(Session& s, const IntakeResult& taken_in) {
  s.db.update(schema::entrada, {schema::entrada.albaran = 0}, {});
  s.db.transact([&] {
    for (Int numero = taken_in.first; numero <= taken_in.last; ++numero) {
      cambiar(s, entradas::invoice_rules(), {s.sys_serie, numero});
    }
  });
}

void make_books(const fs::path& folder, const ImportShape& shape) {
  const fs::path partial = folder.string() + ".partial";
  fs::remove_all(partial);
  fs::create_directories(partial);
  {
    const auto database = Database::open(partial, schema::all_tables());
    schema::first_start(*database);
    add_payment_method(*database);
    write_import_table(partial, shape);
    Session s(*database);
    test::start_session(s, partial);
    const IntakeResult result = run_intake(s, supplier_intake(), kImportTable);
    if (!result.refusal.empty()) throw std::runtime_error(result.refusal);
    if (!shape.with_notes) post_goods(s, result);
  }
  fs::remove(partial / kImportTable);
  fs::rename(partial, folder);
}

/// One copy for all the measurements of a run: what they change leaves the books as sound and as
/// large as they were, and copying large books takes seconds.
const fs::path& working_copy(const ImportShape& shape) {
  static std::map<fs::path, test::ScratchFolder> copies;
  const fs::path kept = kept_books(shape);
  const auto [copy, is_new] = copies.try_emplace(kept);
  if (is_new) {
    if (!fs::exists(kept)) make_books(kept, shape);
    for (const fs::directory_entry& file : fs::directory_iterator(kept)) {
      if (file.is_regular_file()) fs::copy_file(file, copy->second / file.path().filename());
    }
  }
  return copy->second.path();
}

}  // namespace

BooksOnDisk::BooksOnDisk(const ImportShape& shape)
    : folder_(working_copy(shape)),
      database_(Database::open(folder_, schema::all_tables())),
      db(*database_),
      s(db) {
  test::start_session(s, folder_);
}

}  // namespace compras::bench
