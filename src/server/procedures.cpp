/*
 * Holds the SQL for handing out document and line numbers and for keeping messages per connection;
 * the functions at the end only return it as text, in the order it has to run. A number is one
 * above the highest stored or reserved, is written to `xxxnumeros`, and leaves there when a
 * trigger sees the row that carries it inserted. Messages gather in `xxxmsg` under the backend's
 * pid until that connection clears them.
 */
#include "server/procedures.h"

#include <fmt/core.h>

#include "schema/purchases.h"
#include "schema/sales.h"

namespace compras {
namespace {

// `documento` is the document whose line is reserved, and NULL for a document's own number.
constexpr std::string_view kReservations = R"(
CREATE TABLE xxxnumeros (
  tabla text COLLATE "C", empresa text COLLATE "C", serie text COLLATE "C", documento bigint,
  numero bigint NOT NULL))";

// The advisory lock lasts until the transaction ends, so callers for the same series, or the same
// document's lines, take turns and do not compute the same maximum. With 7 the highest stored and
// 9 the highest reserved it gives 10; with neither, 1, since `greatest` ignores NULL.
constexpr std::string_view kReserve = R"(
CREATE FUNCTION xxx_reserva(p_tabla text, p_empresa text, p_serie text, p_documento bigint)
RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
  siguiente bigint;
BEGIN
  -- Codes as the tables compare them, whatever blanks follow them.
  p_empresa := rtrim(p_empresa, ' ');
  p_serie := rtrim(p_serie, ' ');
  PERFORM pg_advisory_xact_lock(
    hashtextextended(concat_ws('|', p_tabla, p_empresa, p_serie, p_documento), 0));
  -- One statement, so that it sees a number either as reserved or as stored. The casts keep the
  -- search on the table's index.
  EXECUTE format(
    'SELECT 1 + greatest(0,
       (SELECT max(%I) FROM %I
        WHERE empresa = $2::bpchar AND serie = $3::bpchar AND ($4 IS NULL OR numero = $4)),
       (SELECT max(numero) FROM xxxnumeros
        WHERE tabla = $1 AND empresa = $2 AND serie = $3 AND documento IS NOT DISTINCT FROM $4))',
    CASE WHEN p_documento IS NULL THEN 'numero' ELSE 'linea' END, p_tabla)
    INTO siguiente USING p_tabla, p_empresa, p_serie, p_documento;
  INSERT INTO xxxnumeros VALUES (p_tabla, p_empresa, p_serie, p_documento, siguiente);
  RETURN siguiente;
END $$)";

// The name has to be in lower case: `%I` would quote capitals and miss the table, and `xxx_libera`
// compares it with `TG_TABLE_NAME`.
constexpr std::string_view kNextDocument = R"(
CREATE FUNCTION sp_xxx_da_numero(tabla text, empresa text, serie text, OUT numero bigint)
LANGUAGE sql AS $$ SELECT xxx_reserva(lower(tabla), empresa, serie, NULL) $$)";

constexpr std::string_view kNextLine = R"(
CREATE FUNCTION sp_xxx_da_linea(tabla text, empresa text, serie text, documento bigint,
                                OUT numero bigint)
LANGUAGE sql AS $$ SELECT xxx_reserva(lower(tabla), empresa, serie, documento) $$)";

// `documento` is tested apart for a document's own number, because a row comparison with NULL
// matches nothing. A row whose number was not reserved deletes nothing.
constexpr std::string_view kRelease = R"(
CREATE FUNCTION xxx_libera() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_ARGV[0] = 'linea' THEN
    DELETE FROM xxxnumeros WHERE (tabla, empresa, serie, documento, numero)
      = (TG_TABLE_NAME::text, NEW.empresa, NEW.serie, NEW.numero, NEW.linea);
  ELSE
    DELETE FROM xxxnumeros WHERE documento IS NULL AND (tabla, empresa, serie, numero)
      = (TG_TABLE_NAME::text, NEW.empresa, NEW.serie, NEW.numero);
  END IF;
  RETURN NULL;
END $$)";

// The primary key is what `ON CONFLICT` in `sp_xxx_ponmsg` relies on.
constexpr std::string_view kMessages =
    "CREATE TABLE xxxmsg (sp_id bigint PRIMARY KEY, mensaje text)";

// `SKIP LOCKED` passes over leftovers that another call is already deleting, instead of waiting
// for it. A second message joins the first after a carriage return.
constexpr std::string_view kAddMessage = R"(
CREATE FUNCTION sp_xxx_ponmsg(conexion bigint, texto text) RETURNS void LANGUAGE sql AS $$
  DELETE FROM xxxmsg WHERE sp_id IN (
    SELECT sp_id FROM xxxmsg WHERE sp_id NOT IN (SELECT pid FROM pg_stat_activity)
    FOR UPDATE SKIP LOCKED);
  -- Nobody would read what is left for a connection that has gone.
  INSERT INTO xxxmsg SELECT conexion, texto WHERE conexion IN (SELECT pid FROM pg_stat_activity)
    ON CONFLICT (sp_id)
    DO UPDATE SET mensaje = concat_ws(chr(13), xxxmsg.mensaje, texto)
$$)";

constexpr std::string_view kClearMessages = R"(
CREATE FUNCTION sp_xxx_quitamsg() RETURNS void
LANGUAGE sql AS $$ DELETE FROM xxxmsg WHERE sp_id = pg_backend_pid() $$)";

}  // namespace

// The order counts: PostgreSQL checks the body of an SQL function when it is created, so
// `xxx_reserva` precedes its two callers, and `xxx_libera` precedes the triggers.
std::vector<std::string> numbering_objects() {
  using namespace schema;
  std::vector<std::string> statements;
  for (const auto text : {kReservations, kReserve, kNextDocument, kNextLine, kRelease}) {
    statements.emplace_back(text);
  }
  const auto release_on_insert = [&](const TableList& tables, std::string_view numbered) {
    for (const Table* table : tables) {
      statements.push_back(fmt::format(
          "CREATE TRIGGER libera AFTER INSERT ON {} FOR EACH ROW EXECUTE FUNCTION xxx_libera('{}')",
          table->name(), numbered));
    }
  };
  release_on_insert({&entrada, &albpro, &compra, &ofertas, &pedido, &albaran, &factura, &plantill},
                    "numero");
  // For a line, `numero` is its document and `linea` the number given back. A table in neither
  // list would keep its reservations.
  release_on_insert(
      {&lineaent, &linalbp, &lineacom, &lineaofe, &lineaped, &lineaalb, &lineafac, &lineapla},
      "linea");
  return statements;
}

std::vector<std::string> message_objects() {
  return {std::string(kMessages), std::string(kAddMessage), std::string(kClearMessages)};
}

}  // namespace compras
