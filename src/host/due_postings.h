#pragma once

#include "context/session.h"

namespace compras {

/// Re-posts the documents of the current company that the local books hold as due, which a kill
/// or a full disk left so. What cannot be re-posted is told, stays due, and keeps nobody out.
void finish_due_postings(Session& s);

}  // namespace compras
