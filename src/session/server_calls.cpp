/*
 * Asks the server for the next document or line number, collects its messages, and closes
 * transactions down to a given level. `danum_sq` and `dalin_sq` share `next_number` and differ in
 * their `Numbering` and arguments. When no number is given the answer is 1, which is also a valid
 * number, so callers must look at `sys_bd_error`.
 */
#include "session/server_calls.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "platform/values/text.h"

namespace compras {
namespace {

/// One of the server's procedures that give numbers, and the error codes that it leaves.
struct Numbering {
  std::string_view transaction;
  std::string_view call;
  // Left when the transaction level cannot be read or BEGIN fails, before the procedure is called;
  // `report` is not run then.
  int not_begun;
  // Left when the procedure fails, gives no number, or its COMMIT fails.
  int not_numbered;
  void (*report)(Session&, const sql::Result&);
};

constexpr Numbering kDocuments{
    "danumero", "EXEC sp_xxx_da_numero ?tabla, ?empresa, ?serie", -1212, -301,
    [](Session& s, const sql::Result&) {
      f_error(s, "No se ha podido conectar con el servidor SQL para dar el siguiente numero.");
    }};

constexpr Numbering kLines{
    "dalinea", "EXEC sp_xxx_da_linea ?tabla, ?empresa, ?serie, ?numero", -300123, -300,
    [](Session& s, const sql::Result& failure) {
      f_error(s, "No se ha podido conectar con el servidor SQL (124...)" + pad_left("-1", 10));
      f_error(s, failure.error);
    }};

constexpr int kLevelUnknown = -1214;

// An empty answer means that the level is unknown, which is not the same as 0, no open
// transaction.
std::optional<Int> open_levels(Session& s) {
  const sql::Result result = s.sys_conexion->run("SELECT @@TRANCOUNT");
  if (result) return as<Int>(result.scalar());
  s.sys_bd_error = kLevelUnknown;
  return std::nullopt;
}

Values numbering_key(const Session& s, const Table& table, std::string_view serie) {
  return {table.name(), std::string(trim(s.empresa_actual)), std::string(trim(serie))};
}

Int next_number(Session& s, const Numbering& numbering, const Values& arguments) {
  // Outside any transaction the call is a transaction of its own, committed as it ends, without
  // a round trip for the commit. Inside one it opens a level, as the server's interface asks.
  const std::optional<Int> level = open_levels(s);
  if (!level) {
    s.sys_bd_error = numbering.not_begun;
    return 1;
  }
  const bool nested = *level > 0;
  const auto transaction = [&](std::string_view verb) {
    // An empty result counts as success, so outside a transaction BEGIN, COMMIT and ROLLBACK all
    // pass without a call.
    if (!nested) return sql::Result{};
    return s.sys_conexion->run(fmt::format("{} TRAN {}", verb, numbering.transaction));
  };
  if (!transaction("BEGIN")) {
    s.sys_bd_error = numbering.not_begun;
    return 1;
  }
  sql::Result result = nested ? s.sys_conexion->run(numbering.call, arguments)
                              : s.sys_conexion->run_by_itself(numbering.call, arguments);
  // Taken out now, because the result of the COMMIT replaces `result` below.
  const Value number = result.at(0, "numero");
  if (result && is_null(number)) result = sql::Result::failure("El servidor no ha dado un número");
  // A number that was not committed may be given again.
  if (result) result = transaction("COMMIT");
  if (result) return as<Int>(number);

  // Its own result is dropped, so that `report` receives the failure that led here.
  static_cast<void>(transaction("ROLLBACK"));
  numbering.report(s, result);
  s.sys_bd_error = numbering.not_numbered;
  return 1;
}

/// The lines that say something which no earlier one begins with.
std::string without_repeats(std::string_view messages) {
  constexpr int kLineWidth = 50;
  std::vector<std::string> kept;
  for (const std::string& wrapped : wrap(messages, kLineWidth)) {
    const std::string_view line = trim(wrapped);
    // After "Sin stock en A" a line "Sin stock" is dropped, but in the opposite order both stay.
    const auto says_it = [&](const std::string& earlier) { return earlier.starts_with(line); };
    if (!line.empty() && std::ranges::none_of(kept, says_it)) kept.emplace_back(line);
  }
  return join(kept, "\r");
}

}  // namespace

Int danum_sq(Session& s, const Table& header, std::string_view serie) {
  return next_number(s, kDocuments, numbering_key(s, header, serie));
}

Int dalin_sq(Session& s, const Table& lines, const DocumentKey& document) {
  Values arguments = numbering_key(s, lines, document.serie);
  arguments.emplace_back(document.numero);
  return next_number(s, kLines, arguments);
}

std::string tra_msg(Session& s) {
  if (!s.server_mode()) return "";
  const sql::Result rows = s.sys_conexion->run(kReadMessages);
  std::string messages = without_repeats(as<std::string>(rows.at(0, "mensaje")));
  if (!messages.empty()) mete_err(s, messages);
  return messages;
}

// An unknown level also reads as 0; `sys_bd_error` then holds `kLevelUnknown`.
Int sqlnivel(Session& s) { return open_levels(s).value_or(0); }

bool sqlhniv(Session& s, Closing how, Int level) {
  std::optional<Int> open = open_levels(s);
  // One level is closed per round: from 3 to 1 takes two commits. A level already at or below the
  // one asked for needs nothing and is a success.
  while (open && *open > level) {
    const sql::Result closed =
        how == Closing::commit ? s.sys_conexion->commit() : s.sys_conexion->rollback();
    // `open` takes the new level, or keeps the old one if the closing failed, and `before` holds
    // the level of this round.
    const std::optional<Int> before = std::exchange(open, closed ? open_levels(s) : open);
    // A level that has not gone down would keep the loop running for ever. An unreadable level
    // compares as less than any number, so it passes here, ends the loop and makes the answer
    // false.
    if (open >= before) {
      f_error(s, "Error SERVIDOR SQL en Ajustar nivel de transaccion");
      if (!closed) mete_err(s, closed.error, Finding::server_error);
      return false;
    }
  }
  return open.has_value();
}

}  // namespace compras
