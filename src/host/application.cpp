/*
 * Carries one session from its configuration to its sign-out. Once the workplace and the error
 * handler stand and the formats have been added, the user signs in and one job runs: a password
 * change, the named program or the menu. Unexpected errors in these steps go through `guarded` to
 * `onerror`. A `QuitApplication` passes `guarded` by, and one raised by the job is held until
 * `finaliza` has run.
 */
#include "host/application.h"

#include "context/config.h"
#include "context/messages.h"
#include "host/due_postings.h"
#include "host/main_menu.h"
#include "host/onerror.h"
#include "host/sign_in.h"
#include "host/workplace.h"
#include "platform/os/file.h"
#include "platform/values/scope_guard.h"
#include "platform/values/text.h"
#include "screenkit/jump.h"
#include "screenkit/printing/shipped_formats.h"
#include "screenkit/screen_menu.h"
#include "session/program_start.h"

namespace compras {
namespace {

constexpr QuitApplication kCannotBegin{1};

void read_configuration(Session& s) {
  const auto flag = [&](std::string_view key) { return upper(leecfg(s, key)) == "SI"; };
  const auto count = [&](std::string_view key, int otherwise) {
    const auto number = Decimal::parse(leecfg(s, key));
    // Takes numbers from 0 to below 100: 99 is used, while -1, 100 or text that is no number gives
    // `otherwise`.
    return number && *number >= 0 && *number < 100 ? static_cast<int>(number->to_int()) : otherwise;
  };
  const std::string formats = leecfg(s, "SYS_FORMATOS");
  // A relative name is sought in the data folder; an absolute path replaces the data folder
  // altogether, as `/` does for paths.
  s.sys_formatos = s.data_folder / (formats.empty() ? "formatos" : formats);
  s.sys_tramba = flag("SYS_TRAMBA");
  s.sys_reves = flag("SYS_REVES");
  s.sys_impresion_visual = flag("SYS_IMPRESION_VISUAL");
  s.sys_num_exts = count("SYS_NUM_EXTS", 1);
  s.sys_incx = count("SYS_INCX", 0);
  s.sys_incy = count("SYS_INCY", 0);
}

/// A folder that the configuration names is the office's, and never made here: a mistyped name
/// would leave its formats unused without a word.
void add_shipped_formats(Session& s) {
  // The configuration is asked again because `sys_formatos` holds a folder by now even when none
  // was named.
  const bool named = !leecfg(s, "SYS_FORMATOS").empty();
  if (named && !std::filesystem::is_directory(s.sys_formatos)) {
    return f_error(s, "No existe la carpeta de formatos " +
                          s.sys_formatos.lexically_normal().string() +
                          ", que indica SYS_FORMATOS en " + std::string(kConfigFile) +
                          "\rNo se podrá imprimir hasta que exista");
  }
  // A file error is told here with its consequence, and the start goes on without the new formats.
  try {
    install_formats(s);
  } catch (const FileError& error) {
    f_error(s, std::string(error.what()) + "\rNo se han añadido los formatos de impresión");
  }
}

/// Answers false after an unexpected error, which it hands to `onerror`.
bool guarded(Session& s, const std::function<void()>& step) {
  // `QuitApplication` is not a `std::exception`, so it leaves through here to the caller instead
  // of being reported as an error.
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    onerror(s, error);
    return false;
  }
}

void work(Session& s, const Options& options) {
  if (options.cambiar_clave) return change_password(s);
  // The company comes before the due postings, which are those of the current company. A password
  // change needs neither, and ends the sitting without the menu.
  if (!choose_company(s, options.empresa)) throw kCannotBegin;
  valores(s);
  finish_due_postings(s);
  if (options.operands.empty()) return main_menu(s);
  if (!run_program(s, options.operands.front())) throw kCannotBegin;
}

/// Counts in the window of work in progress the documents that a client takes over from others
/// who left them waiting.
RecomputeProgress progress_window(ui::Desktop& desktop) {
  return [&desktop](Int done, Int total) {
    // The count 0 opens the window and the count equal to the total closes it, so a run of 0 out
    // of 0 does both in one call.
    if (done == 0)
      desktop.show_work("Recalculando lo que otros usuarios dejaron pendiente", "reloj.bmp");
    desktop.show_progress(done, total);
    if (done == total) desktop.end_work();
  };
}

}  // namespace

std::filesystem::path picture_folder(const Options& options) { return options.datos / "imagenes"; }

void run_application(const Options& options, Storage& storage, ui::Desktop& desktop) {
  Session s(*storage.tables);
  s.sys_bd = storage.mode;
  s.sys_conexion = storage.server.get();
  s.data_folder = options.datos;
  read_configuration(s);

  const Workplace workplace(s, desktop);
  const auto recompute_shown = scoped_value(*storage.recompute_progress, progress_window(desktop));
  desktop.set_title(s.sys_apli);
  desktop.set_error_handler([&s](const std::exception& error) { onerror(s, error); });
  guarded(s, [&] { add_shipped_formats(s); });

  // Stays false when `sign_in` throws as well as when it refuses, so both end here, before any
  // work and without `finaliza`.
  bool signed_in = false;
  guarded(s, [&] { signed_in = sign_in(s, options.usuario); });
  if (!signed_in) throw kCannotBegin;
  std::optional<QuitApplication> quit;
  try {
    if (!guarded(s, [&] { work(s, options); })) quit = kCannotBegin;
  } catch (const QuitApplication& asked) {
    quit = asked;
  }
  // Runs whether the work returned, failed or asked to quit. Being guarded, an unexpected error
  // here is reported and does not replace the pending quit.
  guarded(s, [&] { finaliza(s); });
  if (quit) throw *quit;
}

}  // namespace compras
