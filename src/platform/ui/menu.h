#pragma once

#include <string>
#include <vector>

#include "platform/ui/live.h"

namespace compras::ui {

struct MenuBar {
  std::string caption;  ///< "\<Imprimir..."; "\-" is a separator.
  std::string status{};
  Action action{};
  Flag enabled = true;
  std::string key{};  ///< The key that does the same, only to show it: "Ctrl+Z".
};

struct MenuPad {
  std::string caption;  ///< Alt and its access key open it, unless a button has that key too.
  std::string status{};
  std::vector<MenuBar> bars{};
};

using Menu = std::vector<MenuPad>;

}  // namespace compras::ui
