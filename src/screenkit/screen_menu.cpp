/*
 * Builds the menu of a document screen from fixed pads and, where the running program has one, a
 * pad read from its extension table. Bars call the screen's hooks, type keys on the desktop, open
 * help windows or do what a table row says: jump to another program or run a command line. A bar
 * that ends the application does the work due on leaving, then runs the command, signs the user
 * out and throws `QuitApplication`. The actions keep references to the session and the screen, so
 * both must outlive the menu.
 */
#include "screenkit/screen_menu.h"

#include "context/messages.h"
#include "platform/os/command.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/values/text.h"
#include "screenkit/jump.h"
#include "session/user_action.h"

namespace compras {
namespace {

/// What a bar of an extension table does when it is chosen.
enum class ExtensionAction : Int { jump = 1, run, run_and_quit, start, start_and_quit };

/// Runs a command line, waiting for it or not; when asked, then signs out and ends the application.
void run_extension(Session& s, const std::string& line, bool wait, bool quit) {
  const Command command = Command::shell(line);
  const bool started = wait ? run_command(command) : start_command(command);
  if (!started) f_error(s, "No se ha podido ejecutar " + line);
  // A command that could not start has been reported by now, but that does not change what
  // follows: with `quit` the user is still signed out and the application ends.
  if (!quit) return;
  // The sign-out comes first because nothing after the throw runs here.
  finaliza(s);
  throw QuitApplication{0};
}

// What is due on leaving the screen is done before the command runs, since the application ends
// after it without leaving the screen.
ui::Action extension_action(Session& s, Int tipo_ac, const std::string& comando,
                            const std::function<void(const std::string&)>& ejecuta,
                            const std::function<void()>& before_quitting) {
  // The command and the callback are copied into the action, which may be chosen long after the
  // table's rows are gone. `run` is `ejec_ex2` or `ejec_ex3` with `quit` true, which ends in a
  // throw, so `before_quitting` has to come ahead of it.
  const auto quitting = [&s, comando, before_quitting](auto run) {
    return [&s, comando, before_quitting, run] {
      if (before_quitting) before_quitting();
      run(s, comando, true);
    };
  };
  // The number comes from the table: 1 jumps, 2 runs and waits, 3 does the same and quits, 4
  // starts without waiting, 5 starts and quits. Any other, such as 0 or 6, leaves the switch for
  // an action that does nothing, so its bar still shows.
  switch (static_cast<ExtensionAction>(tipo_ac)) {
    case ExtensionAction::jump:
      return [ejecuta, comando] { ejecuta(comando); };
    case ExtensionAction::run:
      return [&s, comando] { ejec_ex2(s, comando); };
    case ExtensionAction::run_and_quit:
      return quitting(ejec_ex2);
    case ExtensionAction::start:
      return [&s, comando] { ejec_ex3(s, comando); };
    case ExtensionAction::start_and_quit:
      return quitting(ejec_ex3);
  }
  return [] {};
}

ui::MenuPad file_pad(Session& s, ScreenHooks& screen) {
  ui::MenuPad pad{"\\<Archivo", "Sale del programa, imprime listados"};
  // The print bar and the separator under it go in together or not at all; the bar that leaves is
  // there in both cases.
  if (s.der_consulta) {
    pad.bars.push_back({.caption = "\\<Imprimir...",
                        .status = "Imprime listado(s) asociado(s) al proceso",
                        .action = [&screen] { screen.p_listado(); },
                        .key = "F3"});
    pad.bars.push_back({"\\-"});
  }
  // Types Esc instead of calling `g_salir`, so the bar takes the same road as the key.
  pad.bars.push_back({.caption = "\\<Salir",
                      .status = "Sale del proceso y vuelve al menú",
                      .action = [&s] { s.desktop->press("Esc"); },
                      .key = "Esc"});
  return pad;
}

/// The edit bars type the key that the focused field already understands.
ui::MenuPad edit_pad(Session& s) {
  // The key that is typed and the key that the bar shows are separate values: redo shows Ctrl+R
  // but types Ctrl+Shift+Z. Changing one does not change the other.
  const auto typing = [&s](std::string key) { return [&s, key] { s.desktop->press(key); }; };
  const auto unavailable = [](std::string caption, std::string status) {
    return ui::MenuBar{
        .caption = std::move(caption), .status = std::move(status), .enabled = false};
  };
  return {"\\<Edición",
          "Edita texto o manipula objetos OLE",
          {{"\\<Deshacer", "Deshace la última edición", typing("Ctrl+Z"), true, "Ctrl+Z"},
           {"\\<Rehacer", "Repite la acción previamente deshecha mediante Deshacer",
            typing("Ctrl+Shift+Z"), true, "Ctrl+R"},
           {"\\-"},
           {"Cor\\<tar", "Quita la selección y la envía al Portapapeles", typing("Ctrl+X"), true,
            "Ctrl+X"},
           {"\\<Copiar", "Copia la selección al Portapapeles", typing("Ctrl+C"), true, "Ctrl+C"},
           {"\\<Pegar", "Pega el contenido del Portapapeles en el punto de inserción",
            typing("Ctrl+V"), true, "Ctrl+V"},
           unavailable("Pegado \\<especial...", "Establece un vínculo con datos copiados"),
           {"Borrar", "Borra la selección", typing("Del")},
           {"\\-"},
           unavailable("I\\<nsertar objeto...", "Incrusta un objeto en un campo General"),
           unavailable("\\<Objeto...", "Activa un objeto OLE"),
           unavailable("C\\<ambiar vínculo...", "Muestra o actualiza un vínculo con un objeto"),
           unavailable("Con\\<vertir a estático",
                       "Convierte en una imagen estática un objeto vinculado o incrustado")}};
}

}  // namespace

ui::Menu bmenu(Session& s, ScreenHooks& screen) {
  ui::Menu menu{file_pad(s, screen), edit_pad(s), help_pad(s)};
  // With no program name there is no extension table to look for, and the menu is just the three
  // fixed pads.
  if (s.sys_prog.empty()) return menu;
  const auto jump = [&s, &screen](const std::string& program) { salto(s, screen, program); };
  const auto leave = [&screen] { static_cast<void>(screen.g_cambiar()); };
  if (auto more = ejec_ext(s, s.sys_prog, jump, leave)) menu.push_back(*std::move(more));
  return menu;
}

ui::MenuPad help_pad(Session& s) {
  ui::Desktop& desktop = *s.desktop;
  return {"A\\<yuda",
          "Ayuda para aprender y utilizar la aplicación",
          {{"\\<Ayuda del proceso  (ALT+F1)", "Ayuda específica sobre este proceso",
            [&desktop] { desktop.press("Alt+F1"); }},
           {"Co\\<ntenido (F1)", "Muestra el contenido de la ayuda",
            [&desktop] { ui::show_help(desktop); }, true, "F1"},
           {"\\<Buscar ayuda...",
            "Busca un tema de ayuda escribiendo o seleccionando una palabra clave",
            [&desktop] { ui::search_help(desktop); }},
           {"\\-"},
           {"\\<Calculadora", "Realiza cálculos", [&desktop] { ui::show_calculator(desktop); }},
           {"Calen\\<dario/Agenda", "Controla fechas y registra citas", [&s] {
              // The file name starts with the user's key: a `clave_usuario` of ANA gives
              // ANAagenda.ini in the data folder.
              ui::show_calendar(*s.desktop, s.data_folder / (s.clave_usuario + "agenda.ini"));
            }}}};
}

std::optional<ui::MenuPad> ejec_ext(Session& s, std::string_view program,
                                    const std::function<void(const std::string&)>& ejecuta,
                                    const std::function<void()>& before_quitting) {
  if (s.sys_num_exts < 1) return std::nullopt;
  const std::filesystem::path file = s.data_folder / "ext" / (std::string(trim(program)) + ".ddd");
  // Having no table is a normal case and passes in silence; a `FileError` from one that exists is
  // reported below.
  if (!std::filesystem::exists(file)) return std::nullopt;
  try {
    const DbfTable bars = read_dbf(file);
    bars.require({"titulo", "tipo_ac", "comando"});
    ui::MenuPad pad{"¡\\<Mas!", "Extensiones a la aplicación"};
    for (const Values& row : bars.rows) {
      const std::string comando(trim(bars.value<std::string>(row, "comando")));
      pad.bars.push_back({.caption = std::string(trim(bars.value<std::string>(row, "titulo"))),
                          .status = std::string(trim(bars.value<std::string>(row, "mensaje"))),
                          .action = extension_action(s, bars.value<Int>(row, "tipo_ac"), comando,
                                                     ejecuta, before_quitting)});
    }
    return pad;
  } catch (const FileError& error) {
    // The error costs the extension pad alone: `bmenu` gets nothing back and shows the fixed pads.
    f_error(s, std::string(error.what()) + "\rNo se muestran sus extensiones");
    return std::nullopt;
  }
}

void ejec_ex2(Session& s, const std::string& command, bool quit) {
  run_extension(s, command, true, quit);
}

void ejec_ex3(Session& s, const std::string& command, bool quit) {
  run_extension(s, command, false, quit);
}

void cierra_t(Session& s) { s.close_tables(); }

void finaliza(Session& s) {
  static_cast<void>(mark_in_use(s, false));  // A user that cannot be marked out keeps nobody out.
}

}  // namespace compras
