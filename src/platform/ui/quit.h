#pragma once

namespace compras {

/// Ends the application in good order from wherever it is thrown: it unwinds every window, and
/// only the host catches it.
struct QuitApplication {
  int exit_code = 0;
};

}  // namespace compras
