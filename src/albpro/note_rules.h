#pragma once

#include "document/document_rules.h"

namespace compras::albpro {

/// A delivery note stands in the risk bucket "P" until it is invoiced. Its lines serve their
/// purchase order and move the article's counter as soon as they are saved, and hold their lots.
const DocumentRules& note_rules();

}  // namespace compras::albpro
