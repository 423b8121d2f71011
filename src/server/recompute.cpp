#include "server/recompute.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <set>

#include "albpro/note_rules.h"
#include "context/key_conditions.h"
#include "costing/line.h"
#include "document/document_change.h"
#include "entradas/invoice_rules.h"
#include "platform/values/text.h"
#include "posting/debt.h"
#include "posting/risk.h"
#include "posting/stored_totals.h"
#include "schema/administration.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "server/triggers.h"
#include "session/program_start.h"

namespace compras {
namespace {

/// A document that waits for its recompute.
struct Waiting {
  std::string fich;  ///< Its header table.
  std::string empresa;
  DocumentKey key;
};

/// A row of the document as it stood before clients changed it; nothing for one that is new.
struct Recorded {
  Int linea = 0;
  std::optional<RecordId> image;  ///< In the scratch tables.
};

class Failure : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

void require(const sql::Result& result) {
  if (result.status == sql::Result::Status::busy) throw DatabaseBusy(result.error);
  if (!result) throw Failure(result.error);
}

sql::Result required(sql::Result result) {
  require(result);
  return result;
}

// A refused document waits until it is changed or queued again, which gives it a row that is not.
// `{0}` narrows it to some connections' work; `propio` tells whether all of it is this one's.
constexpr std::string_view kWaiting = R"(
SELECT fich, empresa, serie, numero, bool_and(sp_id = pg_backend_pid()) AS propio FROM (
  SELECT fich, empresa, serie, numero, sp_id FROM xxxcambios WHERE NOT rechazado {0}
  UNION ALL SELECT fich, empresa, serie, numero::bigint, sp_id FROM cambiar
  WHERE NOT rechazado AND fich IN ('entrada', 'albpro', 'factura') AND {1} {0}) w
GROUP BY 1, 2, 3, 4 ORDER BY 2, 1, 3, 4)";

// A re-post that waits for its user, who is still connected, is not due.
constexpr std::string_view kDue = "NOT (aplazado AND sp_id IN (SELECT pid FROM pg_stat_activity))";

// This connection's own, and what connections that have gone left behind.
constexpr std::string_view kOwnAndLeft =
    "AND (sp_id = pg_backend_pid() OR sp_id NOT IN (SELECT pid FROM pg_stat_activity))";

constexpr std::string_view kOfDocument = "fich=? AND empresa=? AND serie=? AND numero=?";

const DocumentTables& tables_of(const std::string& fich) {
  for (const DocumentTables& document : recomputed_documents()) {
    if (document.header.name() == fich) return document;
  }
  throw Failure("no se recalculan los documentos de " + fich);
}

// How long a recompute waits for a row that others hold, beyond the document's own, which it takes
// at once or not at all.
constexpr std::string_view kOthersRowsPatience = "2s";

constexpr std::string_view kHeldByOthers =
    "Otro usuario o programa lo tiene en uso: se recalculará en cuanto lo deje";

std::string_view described(const std::string& fich) {
  if (fich == schema::entrada.name()) return "la factura";
  if (fich == schema::albpro.name()) return "el albarán";
  return "la factura de cliente";
}

/// The recompute of one document, in a transaction of its own.
class Recompute {
 public:
  Recompute(sql::Connection& server, Database& scratch, Waiting waiting)
      : server_(server),
        scratch_(scratch),
        waiting_(std::move(waiting)),
        tables_(tables_of(waiting_.fich)) {}

  /// Posts the document and takes it off the record and the queue; or, when that fails, leaves it
  /// waiting and says why. False when others held what it needed, so that it may be tried again.
  bool run(const std::filesystem::path& data_folder) {
    std::string findings;
    bool busy = false;
    try {
      require(server_.run("BEGIN TRAN"));
      if (!take_up()) {
        static_cast<void>(server_.rollback());
        return true;
      }
      Database books(server_);
      Session s(books);
      s.data_folder = s.sys_formatos = data_folder;
      s.empresa_actual = waiting_.empresa;
      valores(s);
      const bool posted = post(s);
      findings = std::exchange(s.m_error, {});
      if (!posted) throw Failure(findings);
      forget_what_was_posted();
      put_off_goods();
      tell(findings);
      require(server_.commit());
      return true;
    } catch (const DatabaseBusy&) {
      static_cast<void>(server_.rollback());
      busy = true;
    } catch (const std::exception& failure) {
      static_cast<void>(server_.rollback());
      findings = failure.what();
    }
    const std::string said =
        fmt::format("No se ha recalculado {} {}/{}\r{}", described(waiting_.fich),
                    waiting_.key.serie, waiting_.key.numero, busy ? kHeldByOthers : findings);
    if (busy) {
      hold(said);
    } else {
      refuse(said);
    }
    return !busy;
  }

 private:
  Values key() const {
    return {waiting_.fich, waiting_.empresa, waiting_.key.serie, waiting_.key.numero};
  }

  /// Waits for the company's turn, and holds the document's rows so that no client changes them
  /// meanwhile. False when somebody else has recomputed it in the meantime.
  bool take_up() {
    // What others hold stops the company's work only briefly: the document is tried again later.
    require(server_.run(
        fmt::format("SELECT set_config('{}', 'on', true), set_config('lock_timeout', '{}', true),"
                    " pg_advisory_xact_lock(hashtext(?))",
                    kPostingSetting, kOthersRowsPatience),
        {fmt::format("{}|{}", kPostingSetting, waiting_.empresa)}));
    const Values of_document{waiting_.empresa, waiting_.key.serie, waiting_.key.numero};
    for (const Table* table : TableList{&tables_.header, &tables_.lines}) {
      require(server_.run(
          fmt::format(
              "SELECT id FROM {} WHERE empresa=? AND serie=? AND numero=? FOR UPDATE NOWAIT",
              table->name()),
          of_document));
    }
    header_ = read_record(tables_.header);
    lines_ = read_record(tables_.lines);
    // Read last, so that the findings go to whoever queued the document, if anybody did.
    const sql::Result queued = required(
        server_.run(fmt::format("SELECT id, sp_id FROM cambiar WHERE {} AND {} FOR UPDATE NOWAIT",
                                kOfDocument, kDue),
                    key()));
    for (const Values& row : queued.rows) note(row[0], row[1], queue_rows_);
    queued_ = !queued.rows.empty();
    return queued_ || !header_.empty() || !lines_.empty();
  }

  void note(const Value& id, const Value& sp_id, std::vector<Int>& ids) {
    ids.push_back(as<Int>(id));
    sp_id_ = as<Int>(sp_id);
  }

  /// The recorded rows of one table of the document, with their images.
  std::vector<Recorded> read_record(const Table& table) {
    Values values = key();
    values.emplace_back(table.name());
    const sql::Result record = required(server_.run(
        fmt::format("SELECT c.id AS xxx_id, c.sp_id AS xxx_sp_id, c.linea AS xxx_linea,"
                    " c.transaccion::text AS xxx_transaccion, c.imagen IS NOT NULL AS xxx_existia,"
                    " r.*"
                    " FROM xxxcambios c, jsonb_populate_record(NULL::{}, c.imagen) r"
                    " WHERE c.{} AND c.tabla=? ORDER BY c.id FOR UPDATE OF c NOWAIT",
                    table.name(), replace_all(std::string(kOfDocument), " AND ", " AND c.")),
        values));
    std::vector<Recorded> rows;
    for (std::size_t row = 0; row < record.rows.size(); ++row) {
      note(record.at(row, "xxx_id"), record.at(row, "xxx_sp_id"), record_rows_);
      record_transactions_.push_back(as<std::string>(record.at(row, "xxx_transaccion")));
      Recorded& recorded = rows.emplace_back(Recorded{as<Int>(record.at(row, "xxx_linea"))});
      if (!as<bool>(record.at(row, "xxx_existia"))) continue;
      Assignments image;
      for (const AnyColumn& column : table.columns()) {
        image.push_back({&column, column.typed(record.at(row, column.name()))});
      }
      recorded.image = scratch_.insert(table, image);
    }
    return rows;
  }

  bool post(Session& s) {
    if (waiting_.fich == schema::factura.name()) return post_client_invoice(s);
    const DocumentRules& rules =
        waiting_.fich == schema::entrada.name() ? entradas::invoice_rules() : albpro::note_rules();
    if (header_.empty() && lines_.empty()) {
      cambiar(s, rules, waiting_.key);
      return true;
    }
    DocumentChange change{.key = waiting_.key, .repost = queued_};
    if (!header_.empty()) {
      if (header_.front().image)
        change.before = read_header(image(tables_.header, header_.front()));
    } else if (Cursor& stored = s.cursor(tables_.header);
               stored.find(of_document(s, tables_.header, waiting_.key))) {
      change.before = read_header(stored);
    }
    for (const Recorded& line : lines_) {
      change.lines[line.linea] =
          line.image ? std::optional(read_line(image(tables_.lines, line))) : std::nullopt;
    }
    return post_change(s, rules, change);
  }

  Cursor& image(const Table& table, const Recorded& recorded) {
    Cursor& row = images_.emplace_back(scratch_, table);
    row.go_to(*recorded.image);
    return row;
  }

  /// A sales invoice that another program of the suite has written: its totals from its lines,
  /// its part in the client's risk, and its due dates and automatic collections.
  bool post_client_invoice(Session& s) {
    using schema::factura;
    Cursor& invoice = s.cursor(factura);
    const bool exists = invoice.find(of_document(s, factura, waiting_.key));
    // What it put into the risk: as it stood before clients changed it, else as it was posted.
    if (!header_.empty() && header_.front().image) {
      take_out_risk(s, image(factura, header_.front()));
    } else if (exists && header_.empty()) {
      take_out_risk(s, invoice);
    }
    if (!exists) {
      if (rebuild_refusal(s, factura, waiting_.key).empty()) remove_debt(s, factura, waiting_.key);
      return true;
    }
    if (!resuma(s, factura.name(), waiting_.key)) return false;
    i1rc(s, Bucket::invoices, invoice[factura.party], invoice[factura.total],
         invoice[factura.en_euro]);
    return haz_deu(s, invoice) != Rebuild::failed;
  }

  static void take_out_risk(Session& s, const Cursor& invoice) {
    using schema::factura;
    d1rc(s, Bucket::invoices, invoice[factura.party], invoice[factura.total],
         invoice[factura.en_euro]);
  }

  void forget_what_was_posted() {
    for (const Int id : record_rows_)
      require(server_.run("DELETE FROM xxxcambios WHERE id=?", {id}));
    for (const Int id : queue_rows_) require(server_.run("DELETE FROM cambiar WHERE id=?", {id}));
  }

  /// The goods of changed lines wait for the re-post that their user asks for on leaving the
  /// document. It is queued with them, put off until then or until that user's connection goes.
  void put_off_goods() {
    if (queued_ || lines_.empty() || !sp_id_ || waiting_.fich == schema::factura.name()) return;
    const sql::Result stored = required(
        server_.run(fmt::format("SELECT count(*) FROM {} WHERE empresa=? AND serie=? AND numero=?",
                                tables_.header.name()),
                    {waiting_.empresa, waiting_.key.serie, waiting_.key.numero}));
    if (as<Int>(stored.scalar()) == 0) return;
    require(server_.run(
        "INSERT INTO cambiar (fich, empresa, serie, numero, sp_id, aplazado)"
        " VALUES (?, ?, ?, ?, ?, true)",
        {waiting_.fich, waiting_.empresa, waiting_.key.serie, waiting_.key.numero, *sp_id_}));
  }

  /// Leaves the document waiting, whole, until it is changed or queued again; its findings are
  /// told once. A row that a client has changed since it was read is not refused, and neither is
  /// anything when the server cannot be reached.
  void refuse(const std::string& findings) {
    if (!server_.run("BEGIN TRAN")) return;
    bool marked = true;
    for (std::size_t row = 0; row < record_rows_.size() && marked; ++row) {
      marked = static_cast<bool>(
          server_.run("UPDATE xxxcambios SET rechazado=true WHERE id=? AND transaccion::text=?",
                      {record_rows_[row], record_transactions_[row]}));
    }
    for (std::size_t row = 0; row < queue_rows_.size() && marked; ++row) {
      marked = static_cast<bool>(
          server_.run("UPDATE cambiar SET rechazado=true WHERE id=?", {queue_rows_[row]}));
    }
    if (marked) tell(findings);
    static_cast<void>(marked ? server_.commit() : server_.rollback());
  }

  /// Marks the document's rows as held by others, and tells each connection that saved or queued
  /// them, once: not one that was told of this document before, nor one whose rows are being
  /// changed right now, which are marked when they are tried again.
  void hold(const std::string& findings) {
    if (!server_.run("BEGIN TRAN")) return;
    std::set<Int> told;
    std::set<Int> connections;
    bool marked = true;
    for (const std::string_view table : {"xxxcambios", "cambiar"}) {
      const sql::Result rows = server_.run(
          fmt::format("SELECT id, sp_id, retenido FROM {} WHERE {} FOR UPDATE SKIP LOCKED", table,
                      kOfDocument),
          key());
      marked = marked && rows;
      for (const Values& row : rows.rows) {
        if (as<bool>(row[2])) {
          told.insert(as<Int>(row[1]));
          continue;
        }
        connections.insert(as<Int>(row[1]));
        marked = marked && server_.run(fmt::format("UPDATE {} SET retenido=true WHERE id=?", table),
                                       {row[0]});
      }
    }
    for (const Int connection : connections) {
      if (!marked) break;
      if (told.contains(connection)) continue;
      marked = static_cast<bool>(server_.run("SELECT sp_xxx_ponmsg(?, ?)", {connection, findings}));
    }
    static_cast<void>(marked ? server_.commit() : server_.rollback());
  }

  void tell(const std::string& findings) {
    if (findings.empty()) return;
    const Value connection = sp_id_ ? Value(*sp_id_) : Value();
    static_cast<void>(server_.run("SELECT sp_xxx_ponmsg(coalesce(?, pg_backend_pid()), ?)",
                                  {connection, findings}));
  }

  sql::Connection& server_;
  Database& scratch_;
  const Waiting waiting_;
  const DocumentTables& tables_;
  std::vector<Recorded> header_;
  std::vector<Recorded> lines_;
  std::vector<Int> record_rows_;
  std::vector<std::string> record_transactions_;  ///< Of each of `record_rows_`.
  std::vector<Int> queue_rows_;
  std::optional<Int> sp_id_;
  bool queued_ = false;
  std::deque<Cursor> images_;
};

}  // namespace

Recomputed recompute_queued(sql::Connection& server, const std::filesystem::path& data_folder,
                            const RecomputeScope& scope) {
  const sql::Result waiting = server.run(
      fmt::format(kWaiting, scope.whose == Whose::own_and_left ? kOwnAndLeft : "", kDue));
  if (!waiting) return Recomputed::unknown;
  Recomputed recomputed = Recomputed::all;
  if (waiting.rows.empty()) return recomputed;
  TableList tables;
  for (const auto& [header, lines] : recomputed_documents())
    tables.insert(tables.end(), {&header, &lines});
  const std::unique_ptr<Database> scratch = Database::open_private(tables);
  const bool others =
      std::ranges::any_of(waiting.rows, [](const Values& row) { return !as<bool>(row[4]); });
  const auto told = [&](std::size_t done) {
    if (others && scope.progress) scope.progress(static_cast<Int>(done), waiting.rows.size());
  };
  for (const Values& row : waiting.rows) {
    told(&row - waiting.rows.data());
    const bool done = Recompute(server, *scratch,
                                {as<std::string>(row[0]),
                                 as<std::string>(row[1]),
                                 {as<std::string>(row[2]), as<Int>(row[3])}})
                          .run(data_folder);
    if (!done) recomputed = Recomputed::some_busy;
  }
  told(waiting.rows.size());
  return recomputed;
}

}  // namespace compras
