#pragma once

#include <string>
#include <vector>

namespace compras {

/// The PostgreSQL statements that create `sp_xxx_da_numero` and `sp_xxx_da_linea`.
///
/// As in local mode, the next number follows the highest stored one. A number that has been given
/// stays reserved until its row arrives, so that nobody else gets it meanwhile.
std::vector<std::string> numbering_objects();

/// The same for `xxxmsg`, `sp_xxx_ponmsg`, which adds to a connection's messages, and
/// `sp_xxx_quitamsg`.
std::vector<std::string> message_objects();

}  // namespace compras
