/*
 * Puts the request in the local `cambiar` table and passes that same row to the table's mirror,
 * first to delete and then to insert. The steps run in a fixed order, each announced before it
 * starts. The first server call that fails is reported and ends the run.
 */
#include "mirror/recompute_queue.h"

#include "context/messages.h"
#include "mirror/mirrors.h"
#include "schema/administration.h"

namespace compras {

using schema::cambiar;

bool queue_recompute(Session& s, const Table& header, const DocumentKey& document,
                     const QueueOptions& options) {
  const auto announce = [&](QueueStep step) {
    if (options.before) options.before(step);
  };
  const auto succeeded = [&](const sql::Result& result) {
    if (result) return true;
    mete_err(s, "Error del servidor SQL pidiendo el recálculo del documento\r" + result.error,
             Finding::server_error);
    return false;
  };

  announce(QueueStep::local_row);
  Cursor& request = s.cursor(cambiar);
  s.db.erase(cambiar, {});
  request.insert({cambiar.fich = header.name(), cambiar.empresa = s.empresa_actual,
                  cambiar.serie = document.serie, cambiar.numero = document.numero});

  announce(QueueStep::server_delete);
  if (!succeeded(sq_ccc().erase(s, request))) return false;
  announce(QueueStep::commit);
  // With 0 the loop is skipped, and delete and insert stay in one open transaction. With 2 it
  // commits twice, unless the first commit fails.
  for (int commit = 0; commit < options.commits; ++commit) {
    if (!succeeded(s.sys_conexion->commit())) return false;
  }
  announce(QueueStep::server_insert);
  if (!succeeded(sq_ccc().insert(s, request))) return false;
  announce(QueueStep::done);
  return true;
}

}  // namespace compras
