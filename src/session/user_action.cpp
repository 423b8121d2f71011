/*
 * Runs an action's callbacks as one transaction, locally and, in the server modes, on the server
 * connection too. `perform` sets older messages aside and calls `run_locked`, which takes the file
 * locks and opens the local transaction; `run_steps` then runs the callbacks and `commit` closes
 * the server's levels. They share `sys_bd_error`: once it is not 0 the action counts as failed,
 * whatever its callbacks answered.
 */
#include "session/user_action.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "mirror/mirrors.h"
#include "platform/values/scope_guard.h"
#include "schema/administration.h"
#include "session/lookups.h"
#include "session/mirrored_row.h"
#include "session/server_calls.h"

namespace compras {
namespace {

constexpr std::string_view kNoAnswer = "El servidor SQL no responde";

/// More levels than any action opens. A server that is failing cannot be asked how many there are.
constexpr int kMostLevels = 10;

// `refused` stays silent in `perform`, because the step that gave up has already told the user.
enum class Outcome { done, refused, in_use, failed, not_committed };

// The count is fixed, so some calls may come after the last level is gone; their results are
// dropped, as the action has already failed.
void roll_back(sql::Connection& server) {
  for (int level = 0; level < kMostLevels; ++level) static_cast<void>(server.rollback());
}

// Nothing is asked of the server after the last commit: what has been committed is never reported
// as having failed.
bool commit(Session& s) {
  // The level is read once and counted down here: 2 open levels take two commits. If the reading
  // fails, it is 0 with `sys_bd_error` negative, so nothing is committed and the answer is false.
  for (Int level = sqlnivel(s); level > 0 && s.sys_bd_error == 0; --level) {
    const sql::Result result = s.sys_conexion->commit();
    if (!result) mete_err(s, result.error, Finding::server_error);
  }
  return s.sys_bd_error == 0;
}

Outcome run_steps(Session& s, const UserAction& action) {
  const auto begin = [&] {
    return !s.server_mode() || (sent(s, s.sys_conexion->run("BEGIN TRAN"), kNoAnswer) &&
                                sent(s, s.sys_conexion->run("EXEC sp_xxx_quitamsg"), kNoAnswer));
  };
  // The chain stops at the first false. `sys_bd_error` is tested after `prepare` so that a server
  // error there opens no transaction, even if `prepare` answered true.
  const bool written =
      (!action.prepare || action.prepare()) && s.sys_bd_error == 0 && begin() && action.write();
  // Tested before `written`: a step that gave up over a server error must count as failed, or
  // nobody would report it.
  if (s.sys_bd_error != 0) return Outcome::failed;
  if (!written) return Outcome::refused;
  return !s.server_mode() || commit(s) ? Outcome::done : Outcome::not_committed;
}

Outcome run_locked(Session& s, const UserAction& action) {
  // What the steps say waits for the transaction's end; by then the locks must be gone too.
  std::vector<Locks::Lock> locks;
  for (const Table* table : action.locked) {
    if (!locks.emplace_back(s.db.locks().lock_file(*table))) return Outcome::in_use;
  }
  // Starts as failed so that an exception from a step also makes the guard roll the server back.
  Outcome outcome = Outcome::failed;
  try {
    s.db.transact_if([&] {
      s.db.after_transaction([&] { locks.clear(); });
      const ScopeGuard undo([&] {
        if (s.server_mode() && outcome != Outcome::done) roll_back(*s.sys_conexion);
      });
      outcome = run_steps(s, action);
      return outcome == Outcome::done;
    });
  } catch (const DatabaseBusy&) {
    return Outcome::in_use;
  }
  return outcome;
}

}  // namespace

bool perform(Session& s, const UserAction& action) {
  s.sys_bd_error = 0;
  // Set aside so that `findings` holds this action's messages alone.
  const std::string earlier_findings = std::exchange(s.m_error, {});
  const Outcome outcome = run_locked(s, action);
  const std::string findings = std::exchange(s.m_error, earlier_findings);

  if (outcome == Outcome::done) {
    if (!findings.empty()) mete_err(s, findings);
    tra_msg(s);
  } else if (outcome == Outcome::in_use) {
    f_error(s, kFileInUse);
  } else if (outcome != Outcome::refused) {
    const bool at_commit = outcome == Outcome::not_committed && !action.commit_failure.empty();
    const std::string failure(at_commit ? action.commit_failure : action.failure);
    f_error(s, findings.empty() ? failure : failure + '\r' + findings);
  }
  return outcome == Outcome::done;
}

bool mark_in_use(Session& s, bool in_use) {
  using schema::usuario;
  constexpr std::string_view kUserNotSaved = "Error salvando el usuario";
  if (!s.server_mode()) {
    return perform(s, {.write = [&] {
                     // The lookup comes first because `update_row` writes through the shared
                     // cursor of `usuario`.
                     const Lookup user = ok_usu(s, s.usuario_actual);
                     return answered(s, user) && user == Lookup::found &&
                            update_row(s, s.cursor(usuario), {usuario.en_uso = in_use},
                                       kUserNotSaved);
                   }});
  }
  // The rest of the user's row stays as the server has it, whatever another user wrote there.
  const sql::Result marked = sq_usu().set_by_itself(s, {s.usuario_actual}, usuario.en_uso, in_use);
  if (!marked) f_error(s, fmt::format("{}\r{}\r{}", kSaveFailed, kUserNotSaved, marked.error));
  return static_cast<bool>(marked);
}

bool sent(Session& s, const sql::Result& result, std::string_view failure) {
  if (!result) mete_err(s, failure, Finding::server_error);
  return static_cast<bool>(result);
}

// A missing row is an answer too, so the caller must still compare with `Lookup::found`.
bool answered(Session& s, Lookup lookup) {
  if (lookup == Lookup::failed) mete_err(s, kNoAnswer, Finding::server_error);
  return lookup != Lookup::failed;
}

}  // namespace compras
