#pragma once

#include "context/programs.h"

namespace compras {

/// The programs to which the document screens jump with a document: "DEUDA2", "cm_doc", "ENTALBM"
/// and "PON_NS".
void add_document_programs(Programs& programs);

}  // namespace compras
