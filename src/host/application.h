#pragma once

#include "host/storage.h"
#include "platform/ui/desktop.h"

namespace compras {

/// The folder of the installation's own pictures.
std::filesystem::path picture_folder(const Options& options);

/// One sitting: signs the user in, runs the program that the options name or else the menu, and
/// signs the user out. Throws `QuitApplication` when it cannot begin, or a program ends it.
void run_application(const Options& options, Storage& storage, ui::Desktop& desktop);

}  // namespace compras
