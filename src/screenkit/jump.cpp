/*
 * Looks a program up by name and runs it nested in the current session, putting the caller's
 * context back afterwards. Both entry points go through `installed` and then `run_nested`; `salto`
 * adds the screen's hooks before and after and a waiting message.
 */
#include "screenkit/jump.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "context/programs.h"
#include "platform/ui/desktop.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"

namespace compras {
namespace {

const Program* installed(Session& s, std::string_view name) {
  // A session without a program list is treated like one where the program is missing.
  const Program* program = s.programs != nullptr ? s.programs->find(name) : nullptr;
  if (program == nullptr) f_error(s, fmt::format("El programa {} no está instalado", trim(name)));
  return program;
}

Values run_nested(Session& s, const Program& program, const Values& arguments) {
  const auto depth = scoped_value(s.anidamiento, s.anidamiento + 1);
  // Copies are taken before the run and put back even if it throws. Only these parts return; other
  // session changes by the program remain.
  const ScopeGuard restore([&s, rights = Rights(s), settings = CompanySettings(s),
                            company = s.empresa_actual, code = s.sys_prog,
                            title = s.desktop->title()] {
    static_cast<Rights&>(s) = rights;
    static_cast<CompanySettings&>(s) = settings;
    s.empresa_actual = company;
    s.sys_prog = code;
    s.desktop->set_title(title);
  });
  return program.run(s, arguments);
}

}  // namespace

std::optional<Values> run_program(Session& s, std::string_view name, const Values& arguments) {
  const Program* program = installed(s, name);
  if (program == nullptr) return std::nullopt;
  return run_nested(s, *program, arguments);
}

std::optional<Values> salto(Session& s, ScreenHooks& screen, std::string_view name,
                            const Values& arguments) {
  const Program* program = installed(s, name);
  // A refusal by the screen also gives no results, but without the error message from `installed`.
  if (program == nullptr || !screen.g_cambiar()) return std::nullopt;

  const ScopeGuard clear_status([&s] { s.desktop->set_status({}); });
  s.desktop->set_status("UN MOMENTO .....");
  Values results = run_nested(s, *program, arguments);
  // Set again because the program may have changed the status; it stays until `after_jump` ends.
  s.desktop->set_status("UN MOMENTO ......");
  screen.after_jump();
  return results;
}

}  // namespace compras
