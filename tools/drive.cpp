// The application off screen, typed into from a key script (platform/ui/key_script.h).

#include <iostream>

#include "host/application.h"
#include "platform/os/file.h"
#include "platform/ui/key_script.h"

namespace compras {
namespace {

// One or two operands are accepted, the script last; help exits with 0, a wrong count with 1.
int drive(Options options) {
  if (options.help || options.operands.empty() || options.operands.size() > 2) {
    std::cout << "Uso: drive [opciones] [PROGRAMA] GUION\n" << kOptionsHelp;
    return options.help ? 0 : 1;
  }
  // With operands PROGRAMA and GUION, the script is read from GUION and then popped, so
  // `run_application` finds just PROGRAMA, or no operand when the script came alone.
  const ui::KeyScript script(read_file(options.operands.back()));
  options.operands.pop_back();

  Storage storage = open_storage(options);
  ui::Desktop desktop(ui::Display::off_screen, picture_folder(options));
  // An empty result means success; otherwise its text goes to stderr and the exit status is 1.
  const auto stood = script.play(
      desktop, [&] { run_application(options, storage, desktop); },
      [](const std::string& message) { std::cout << message << std::endl; });
  if (stood) std::cerr << *stood << '\n';
  return stood ? 1 : 0;
}

}  // namespace
}  // namespace compras

int main(int argc, char** argv) {
  try {
    return compras::drive(compras::parse_options({argv + 1, argv + argc}));
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
