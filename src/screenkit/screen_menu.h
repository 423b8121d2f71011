#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "context/session.h"
#include "screenkit/screen_hooks.h"

namespace compras {

/// The menu of a document screen, with the extension pad of the running program.
ui::Menu bmenu(Session& s, ScreenHooks& screen);

/// The help pad, which the main menu has too.
ui::MenuPad help_pad(Session& s);

/// The pad of extra commands that the installation has given a program; nothing when it has given
/// none. `ejecuta` starts the programs that its bars name.
std::optional<ui::MenuPad> ejec_ext(Session& s, std::string_view program,
                                    const std::function<void(const std::string&)>& ejecuta);

/// Signs the user out.
void finaliza(Session& s);

}  // namespace compras
