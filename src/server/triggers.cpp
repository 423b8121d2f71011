#include "server/triggers.h"

#include <fmt/core.h>

#include "platform/values/text.h"
#include "schema/purchases.h"
#include "schema/sales.h"

namespace compras {
namespace {

using namespace schema;

// `fich` names the document's header table and `tabla` the row's own. A new row has no `imagen`.
// `sp_id` is the connection that changed the row last, to which the recompute's findings go.
// `rechazado` marks a row of a document that the recompute has refused as it then stood, and
// `retenido` one whose document others held when the recompute came to it, its user told so.
constexpr std::string_view kChanges = R"(
CREATE TABLE xxxcambios (
  id bigint GENERATED ALWAYS AS IDENTITY,
  fich text COLLATE "C", empresa text COLLATE "C", serie text COLLATE "C", numero bigint,
  tabla text COLLATE "C", linea bigint, imagen jsonb,
  transaccion xid8 NOT NULL DEFAULT pg_current_xact_id(),
  sp_id bigint NOT NULL DEFAULT pg_backend_pid(),
  rechazado boolean NOT NULL DEFAULT false, retenido boolean NOT NULL DEFAULT false,
  PRIMARY KEY (fich, empresa, serie, numero, tabla, linea)))";

constexpr std::string_view kRecordRow = R"(
CREATE FUNCTION xxx_anota_fila(p_fich text, p_tabla text, fila jsonb, existia boolean)
RETURNS void LANGUAGE sql AS $$
  INSERT INTO xxxcambios (fich, empresa, serie, numero, tabla, linea, imagen)
  VALUES (p_fich, rtrim(fila->>'empresa', ' '), rtrim(fila->>'serie', ' '),
          (fila->'numero')::bigint, p_tabla,
          coalesce((fila->'linea')::bigint, 0),
          CASE WHEN existia THEN fila - 'memo' - 'foto' - 'sonido' END)
  ON CONFLICT ON CONSTRAINT xxxcambios_pkey DO UPDATE
    SET transaccion = DEFAULT, sp_id = DEFAULT, rechazado = DEFAULT, retenido = DEFAULT
$$)";

constexpr std::string_view kRecord = R"(
CREATE FUNCTION xxx_anota() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM xxx_anota_fila(TG_ARGV[0], TG_TABLE_NAME, to_jsonb(OLD), true);
  END IF;
  IF TG_OP <> 'DELETE' THEN
    PERFORM xxx_anota_fila(TG_ARGV[0], TG_TABLE_NAME, to_jsonb(NEW), false);
  END IF;
  RETURN NULL;
END $$)";

/// Whoever takes up a queued document leaves its findings for the connection that queued it. A
/// refused request waits until the document is queued again; one that was held is marked as the
/// changed rows are.
constexpr std::string_view kQueueOwner =
    "ALTER TABLE cambiar ADD sp_id bigint NOT NULL DEFAULT pg_backend_pid(),"
    " ADD rechazado boolean NOT NULL DEFAULT false, ADD retenido boolean NOT NULL DEFAULT false,"
    " ADD transaccion xid8 NOT NULL DEFAULT pg_current_xact_id(),"
    " ADD aplazado boolean NOT NULL DEFAULT false";

// A document's queue row goes only in the transaction that posts it, so that a client that stops
// at any point leaves its document posted or queued: a client's delete keeps it, and queueing it
// again renews it. `aplazado` marks a re-post that waits for its user to leave the document, or
// for the connection to go; any request that is not put off settles it.
constexpr std::string_view kQueue = R"(
CREATE FUNCTION xxx_encola() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'DELETE' THEN
    RETURN NULL;
  END IF;
  UPDATE cambiar SET sp_id = NEW.sp_id, rechazado = false, retenido = false,
                     aplazado = cambiar.aplazado AND NEW.aplazado, transaccion = DEFAULT
  WHERE (fich, empresa, serie, numero) = (NEW.fich, NEW.empresa, NEW.serie, NEW.numero);
  RETURN CASE WHEN FOUND THEN NULL ELSE NEW END;
END $$)";

// The recompute process listens; the word reaches it when the client's transaction commits, and
// the words of one transaction are one.
constexpr std::string_view kAlarm = R"(
CREATE FUNCTION xxx_avisa() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_notify('{}', '');
  RETURN NULL;
END $$)";

// The client's one call after its commit. Without a recompute process at work it answers "nadie"
// at once, and the client recomputes for itself. Else it waits until none of what this connection
// changed or queued is waiting (the recompute's findings are committed with the document, and a
// document that others hold has been told), or until the limit, when it leaves the client a
// message that says so and answers "tarde" with the last transaction that it waited for. Given
// that transaction, a client hears "tarde" at once until the process has begun a round of its work
// after that transaction.
// Every transaction before `hasta` had ended when the process last began a round of its work.
constexpr std::string_view kProgress = "CREATE TABLE xxxrecalculado (hasta xid8 NOT NULL)";
constexpr std::string_view kNoProgress = "INSERT INTO xxxrecalculado VALUES ('0')";

constexpr std::string_view kWaitingOf = R"(
CREATE FUNCTION xxx_espera_de(conexion bigint) RETURNS TABLE (transaccion numeric)
LANGUAGE sql STABLE AS $$
  SELECT transaccion::text::numeric FROM xxxcambios
  WHERE sp_id = conexion AND NOT rechazado AND NOT retenido
  UNION ALL SELECT transaccion::text::numeric FROM cambiar
  WHERE sp_id = conexion AND NOT rechazado AND NOT retenido AND NOT aplazado
$$)";

constexpr std::string_view kWait = R"(
CREATE FUNCTION xxx_espera(milisegundos bigint, pendiente text)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  limite timestamptz := clock_timestamp() + milisegundos * interval '1 millisecond';
  ultima numeric;
BEGIN
  LOOP
    PERFORM pg_stat_clear_snapshot();
    IF NOT EXISTS (SELECT 1 FROM pg_stat_activity
                   WHERE datname = current_database() AND application_name = '{}') THEN
      RETURN 'nadie';
    END IF;
    IF pendiente IS NOT NULL AND (SELECT hasta::text::numeric FROM xxxrecalculado)
                                 <= pendiente::numeric THEN
      RETURN 'tarde ' || pendiente;
    END IF;
    SELECT max(transaccion) INTO ultima FROM xxx_espera_de(pg_backend_pid());
    IF ultima IS NULL THEN
      RETURN 'hecho';
    END IF;
    IF clock_timestamp() >= limite THEN
      PERFORM sp_xxx_ponmsg(pg_backend_pid(), '{}');
      RETURN 'tarde ' || ultima;
    END IF;
    PERFORM pg_sleep(0.002);
  END LOOP;
END $$)";

// With the answer come the messages that the client reads next, read once the wait is over.
constexpr std::string_view kWaitAndMessages = R"(
CREATE FUNCTION sp_xxx_espera(milisegundos bigint, pendiente text DEFAULT NULL)
RETURNS TABLE (estado text, conexion bigint, mensaje text) LANGUAGE plpgsql AS $$
BEGIN
  estado := xxx_espera(milisegundos, pendiente);
  conexion := pg_backend_pid();
  SELECT m.mensaje INTO mensaje FROM xxxmsg m WHERE m.sp_id = conexion;
  RETURN NEXT;
END $$)";

std::string for_each_row_of_a_client() {
  return fmt::format("FOR EACH ROW WHEN (current_setting('{}', true) IS DISTINCT FROM 'on')",
                     kPostingSetting);
}

std::string record_changes(const Attachable& table, const Table& header) {
  std::vector<std::string> columns;
  for (const AnyColumn& column : table.columns()) {
    if (&column == &table.memo || column.type() == ColumnType::blob) continue;
    columns.push_back(column.quoted_name());
  }
  return fmt::format(
      "CREATE TRIGGER anota AFTER INSERT OR DELETE OR UPDATE OF {} ON {} {}"
      " EXECUTE FUNCTION xxx_anota('{}')",
      join(columns, ","), table.name(), for_each_row_of_a_client(), header.name());
}

/// The columns, and every one of the families.
ColumnList columns_of(ColumnList columns,
                      std::initializer_list<const Family<Decimal, 4>*> families) {
  for (const auto* family : families) columns.insert(columns.end(), family->begin(), family->end());
  return columns;
}

ColumnList totals_of(const SupplierHeader& t, ColumnList others = {}) {
  others.insert(others.end(), {t.total, t.impret, t.a_total, t.a_impret});
  return columns_of(others, {&t.suma, &t.dto, &t.recargo, &t.base, &t.iva, &t.re, &t.a_suma,
                             &t.a_dto, &t.a_base, &t.a_iva, &t.a_re});
}

ColumnList last_posted(const ReceiptLine& t) { return {t.uc, t.up, t.ua, t.uar, t.uat, t.uac}; }

/// For each table, what only the recompute writes.
std::vector<ColumnList> posted_columns() {
  return {totals_of(entrada, {entrada.pagado}),
          totals_of(albpro),
          last_posted(lineaent),
          last_posted(linalbp),
          columns_of({factura.total, factura.imp_ret, factura.costemed, factura.pagado},
                     {&factura.suma, &factura.dto, &factura.base, &factura.iva, &factura.re}),
          {lineacom.servido},
          {lineaped.recibida}};
}

void protect(const ColumnList& columns, std::vector<std::string>& statements) {
  const std::string& table = columns.front().get().table().name();
  std::string keep;
  for (const AnyColumn& column : columns) {
    keep += fmt::format("NEW.{0} := OLD.{0}; ", column.quoted_name());
  }
  statements.push_back(
      fmt::format("CREATE FUNCTION xxx_protege_{}() RETURNS trigger LANGUAGE plpgsql"
                  " AS $$ BEGIN {}RETURN NEW; END $$",
                  table, keep));
  statements.push_back(fmt::format(
      "CREATE TRIGGER protege BEFORE UPDATE ON {0} {1} EXECUTE FUNCTION xxx_protege_{0}()", table,
      for_each_row_of_a_client()));
}

}  // namespace

const std::array<DocumentTables, 3>& recomputed_documents() {
  static const std::array<DocumentTables, 3> documents{
      {{entrada, lineaent}, {albpro, linalbp}, {factura, lineafac}}};
  return documents;
}

std::vector<std::string> recompute_objects() {
  std::vector<std::string> statements;
  for (const auto text : {kChanges, kRecordRow, kRecord, kQueueOwner})
    statements.emplace_back(text);
  statements.emplace_back(kQueue);
  statements.emplace_back(
      "CREATE TRIGGER encola BEFORE INSERT ON cambiar FOR EACH ROW EXECUTE FUNCTION xxx_encola()");
  statements.push_back(fmt::format(
      "CREATE TRIGGER conserva BEFORE DELETE ON cambiar {} EXECUTE FUNCTION xxx_encola()",
      for_each_row_of_a_client()));
  statements.push_back(fmt::format(kAlarm, kRecomputeChannel));
  for (const std::string_view waiting : {"cambiar", "xxxcambios"}) {
    statements.push_back(fmt::format(
        "CREATE TRIGGER avisa AFTER INSERT ON {} FOR EACH STATEMENT EXECUTE FUNCTION xxx_avisa()",
        waiting));
  }
  for (const auto text : {kProgress, kNoProgress, kWaitingOf}) statements.emplace_back(text);
  statements.push_back(fmt::format(kWait, kRecomputeProcessName, kLateRecompute));
  statements.emplace_back(kWaitAndMessages);
  for (const auto& [header, lines] : recomputed_documents()) {
    statements.push_back(record_changes(header, header));
    statements.push_back(record_changes(lines, header));
  }
  for (const ColumnList& columns : posted_columns()) protect(columns, statements);
  return statements;
}

}  // namespace compras
