#include "server/recompute_process.h"

#include "platform/sql/odbc.h"
#include "server/notifications.h"
#include "server/recompute.h"
#include "server/triggers.h"

namespace compras {
namespace {

// A notification is the only news; the rare look without one finds what a lost one left.
constexpr std::chrono::milliseconds kLookAnyway{60'000};

// A document whose rows somebody held is tried again soon.
constexpr std::chrono::milliseconds kTryAgain{1'000};

}  // namespace

int run_recompute_process(const std::string& connection_string,
                          const std::filesystem::path& data_folder, std::ostream& log) {
  const auto failed = [&](std::string_view why) {
    log << "El recálculo se detiene: " << why << std::endl;
    return 1;
  };
  try {
    // Listening before the first look, so that nothing saved in between goes unheard.
    NotificationListener listener(connection_string, kRecomputeProcessName, kRecomputeChannel);
    sql::Connected work = sql::connect_odbc(connection_string);
    if (!work.connection) return failed(work.error);
    if (work.connection->dialect() != sql::Dialect::postgresql) {
      return failed("el servidor no es PostgreSQL");
    }
    // Both must reach the same database, which a data source name would hide from the listener.
    const sql::Result database = work.connection->run("SELECT current_database()");
    if (!database || as<std::string>(database.scalar()) != listener.database()) {
      return failed(
          "la conexión ODBC debe dar el servidor y la base de datos (Servername, Database)");
    }
    log << "Recalculando los documentos del servidor" << std::endl;
    for (;;) {
      // Clients that have waited in vain for a commit wait again once a round has begun after it.
      const sql::Result round =
          work.connection->run("SELECT pg_snapshot_xmin(pg_current_snapshot())::text");
      Recomputed recomputed = Recomputed::unknown;
      if (round) {
        recomputed = recompute_queued(*work.connection, data_folder);
        if (recomputed != Recomputed::unknown &&
            (!work.connection->run("UPDATE xxxrecalculado SET hasta=?::xid8", {round.scalar()}) ||
             !work.connection->commit())) {
          recomputed = Recomputed::unknown;
        }
      }
      if (recomputed == Recomputed::unknown) {
        return failed(work.connection->run("SELECT 1")
                          ? "el servidor no dice qué documentos esperan"
                          : "se ha perdido el servidor");
      }
      const NotificationListener::Heard heard =
          listener.wait(recomputed == Recomputed::some_busy ? kTryAgain : kLookAnyway);
      if (heard == NotificationListener::Heard::stop) {
        log << "Recálculo detenido" << std::endl;
        return 0;
      }
      if (heard == NotificationListener::Heard::lost) return failed("se ha perdido el servidor");
    }
  } catch (const std::exception& error) {
    return failed(error.what());
  }
}

}  // namespace compras
