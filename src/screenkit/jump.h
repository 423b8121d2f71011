#pragma once

#include <optional>
#include <string_view>

#include "context/session.h"
#include "screenkit/screen_hooks.h"

namespace compras {

/// Runs a program by its name and gives back its results; nothing, after saying so, when it is not
/// installed. The company, the rights and the program code are afterwards what they were.
std::optional<Values> run_program(Session& s, std::string_view name, const Values& arguments = {});

/// The same from a document screen, which first settles its pending re-post and afterwards finds
/// its document again.
std::optional<Values> salto(Session& s, ScreenHooks& screen, std::string_view name,
                            const Values& arguments = {});

/// The jump that leaves the caller's tables open. Every jump does.
inline constexpr auto& salto_sc = salto;

}  // namespace compras
