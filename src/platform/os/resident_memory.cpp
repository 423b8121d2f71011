/*
 * Takes the second number of `/proc/self/statm`, which counts pages, and multiplies it by the page
 * size; a failed open or parse gives 0.
 */
#include "platform/os/resident_memory.h"

#include <unistd.h>

#include <cstdio>

namespace compras {

std::uint64_t resident_bytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (statm == nullptr) return 0;
  unsigned long long total_pages = 0;
  unsigned long long resident_pages = 0;
  const int read = std::fscanf(statm, "%llu %llu", &total_pages, &resident_pages);
  std::fclose(statm);
  return read == 2 ? resident_pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace compras
