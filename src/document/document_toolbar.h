#pragma once

#include "document/document_screen.h"

namespace compras {

/// The toolbar of both document screens. What the user has no right to is disabled.
ui::Items document_toolbar(DocumentScreen& screen);

}  // namespace compras
