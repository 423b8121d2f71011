#pragma once

#include "platform/ui/desktop.h"

namespace compras {

/// Gives the help system the topics of the document screens.
void add_help_topics(ui::Desktop& desktop);

}  // namespace compras
