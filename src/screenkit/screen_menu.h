#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "context/session.h"
#include "screenkit/screen_hooks.h"

namespace compras {

/// The menu of a document screen, with the extension pad of the running program.
ui::Menu bmenu(Session& s, ScreenHooks& screen);

/// The help pad, which the main menu has too.
ui::MenuPad help_pad(Session& s);

/// The pad of extra commands that the installation has given a program; nothing when it has given
/// none. `ejecuta` starts the programs that its bars name, and `before_quitting` runs before a bar
/// that ends the application.
std::optional<ui::MenuPad> ejec_ext(Session& s, std::string_view program,
                                    const std::function<void(const std::string&)>& ejecuta,
                                    const std::function<void()>& before_quitting = {});

/// Runs a command line of the installation's, and waits until it ends; with `quit`, then signs the
/// user out and ends the application.
void ejec_ex2(Session& s, const std::string& command, bool quit = false);

/// The same without waiting for the command.
void ejec_ex3(Session& s, const std::string& command, bool quit = false);

/// Closes every table that the session has open. For the programs of the suite; none of ours
/// calls it, since any cursor that a caller still holds is gone with it.
void cierra_t(Session& s);

/// Signs the user out.
void finaliza(Session& s);

}  // namespace compras
