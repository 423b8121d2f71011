/*
 * Keeps the installed programs in a list and finds them by name.
 */
#include "context/programs.h"

#include "platform/values/text.h"

namespace compras {

void Programs::add(Program program) { programs_.push_back(std::move(program)); }

const Program* Programs::find(std::string_view name) const {
  const std::string wanted = upper(trim(name));
  for (const Program& program : programs_) {
    // The first match wins. A later `add` may invalidate the pointer.
    if (upper(program.name) == wanted) return &program;
  }
  return nullptr;
}

}  // namespace compras
