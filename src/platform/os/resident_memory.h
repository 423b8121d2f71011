#pragma once

#include <cstdint>

namespace compras {

/// The bytes of this process that are in memory now; 0 when the system does not say.
std::uint64_t resident_bytes();

}  // namespace compras
