/*
 * Turns an import table into invoices in one transaction, and answers a refusal when it cannot.
 * run_intake tests the mode and the name before it opens a file, then locks headers and lines, and
 * only then lets write_invoices read the highest number and pass the invoices to an InvoiceWriter.
 * A missing file, a busy database or a table without invoices ends as a refusal text, not as an
 * exception.
 */
#include "intake/intake_run.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "intake/invoice_writer.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"

namespace compras {
namespace {

IntakeResult refused(std::string_view reason) {
  return {.refusal = fmt::format("{}\rNO SE HA INCORPORADO NINGUNA FACTURA", reason)};
}

IntakeResult write_invoices(Session& s, const IntakeKind& kind, ImportTable& table,
                            const IntakeProgress& progress) {
  const schema::DocumentHeader& headers = kind.headers;
  // The file locks that run_intake holds keep this maximum valid. If it is 41, three invoices
  // become 42, 43 and 44, and the result gives 42 and 44.
  const Int highest =
      s.db.max(headers.numero, headers.empresa == s.empresa_actual && headers.serie == s.sys_serie);
  InvoiceWriter writer(s, kind);
  Int numero = highest;
  while (const auto invoice = table.next_invoice()) {
    writer.write(*invoice, ++numero);
    if (progress) progress(table.rows_read(), table.row_count());
  }
  // Thrown inside the transaction, so nothing is committed and run_intake answers a refusal.
  if (numero == highest) throw FileError(table.path(), "no tiene ninguna fila");
  return {.first = highest + 1, .last = numero, .findings = writer.finish()};
}

}  // namespace

IntakeResult run_intake(Session& s, const IntakeKind& kind, std::string_view table_name,
                        const IntakeProgress& progress) {
  if (s.server_mode()) {
    return refused("La recepción de facturas sólo trabaja con tablas locales, no con un servidor");
  }
  if (is_blank(table_name)) return refused("Falta el nombre del fichero a incorporar");
  try {
    const auto path = find_table_file(s.data_folder, table_name);
    if (!path) throw FileError(s.data_folder / trim(table_name), "no existe");
    ImportTable table(*path, kind.columns);

    const Locks::Lock headers = s.db.locks().lock_file(kind.headers);
    const Locks::Lock lines = s.db.locks().lock_file(kind.lines);
    if (!headers || !lines) return refused(kFileInUse);

    // InvoiceWriter turns whatever stands in m_error into findings of the invoice at hand, so the
    // run must start with it blank.
    const auto own_messages = scoped_value(s.m_error, "");
    IntakeResult result;
    s.db.transact([&] { result = write_invoices(s, kind, table, progress); });
    return result;
  } catch (const FileError& error) {
    return refused(error.what());
  } catch (const DatabaseBusy&) {
    return refused(kFileInUse);
  }
}

}  // namespace compras
