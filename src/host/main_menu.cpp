/*
 * Groups the registered programs into pads by their menu name and offers them twice, in the menu
 * bar and as panels of buttons that share the same actions. Each action starts its program by name
 * through `run_program`. The window also lets the user change company, which reloads the session's
 * values and finishes the new company's due postings while the menu stays open.
 */
#include "host/main_menu.h"

#include <algorithm>

#include "context/programs.h"
#include "context/suite.h"
#include "host/due_postings.h"
#include "platform/values/text.h"
#include "screenkit/jump.h"
#include "screenkit/screen_menu.h"
#include "session/lookups.h"
#include "session/program_start.h"

namespace compras {
namespace {

// Removes the mark of the access key: `Cambiar de \<empresa` becomes `Cambiar de empresa`.
std::string without_access_key(std::string_view caption) { return replace_all(caption, "\\<", ""); }

/// One pad for each that the programs name.
ui::Menu program_pads(Session& s) {
  ui::Menu pads;
  for (const Program& program : s.programs->all()) {
    // A program with no menu name gets neither a bar nor a button.
    if (program.menu.empty()) continue;
    // Pads stand in the order in which their names first appear: programs under A, B and A give A
    // with two bars, then B with one.
    auto pad = std::ranges::find(pads, program.menu, &ui::MenuPad::caption);
    if (pad == pads.end()) pad = pads.insert(pad, {program.menu});
    // The action refers to the registry's own entry, which must therefore stay in place for as
    // long as the menu is in use.
    pad->bars.push_back(
        {.caption = program.caption, .action = [&s, &program] { run_program(s, program.name); }});
  }
  return pads;
}

/// The same programs as buttons, a panel for each pad.
ui::Row launcher(const ui::Menu& pads) {
  ui::Row panels{ui::Stretch{}};
  for (const ui::MenuPad& pad : pads) {
    ui::Column buttons;
    for (const ui::MenuBar& bar : pad.bars) {
      buttons.items.emplace_back(
          ui::Button{.caption = without_access_key(bar.caption), .action = bar.action});
    }
    buttons.items.emplace_back(ui::Stretch{});
    panels.items.emplace_back(ui::Group{without_access_key(pad.caption), buttons});
  }
  panels.items.emplace_back(ui::Stretch{});
  return panels;
}

}  // namespace

void main_menu(Session& s) {
  ui::Window window(*s.desktop);
  // Shared by the menu bar and the F9 key. The company is chosen first, since the steps after it
  // work on the current one.
  const auto change_company = [&] {
    s.suite->coge_emp(s);
    ok_emp(s, s.empresa_actual);
    valores(s);
    finish_due_postings(s);
  };
  const ui::Menu programs = program_pads(s);
  ui::Menu menu{{"\\<Archivo",
                 "",
                 {{.caption = "Cambiar de \\<empresa", .action = change_company, .key = "F9"},
                  {"\\-"},
                  {.caption = "\\<Salir", .action = [&] { window.close(); }, .key = "Esc"}}}};
  // The programs' pads go between the file pad and the help pad; the one from `MENU0`, if there is
  // one, comes last.
  menu.insert(menu.end(), programs.begin(), programs.end());
  menu.push_back(help_pad(s));
  if (auto more = ejec_ext(s, "MENU0", [&](const std::string& name) { run_program(s, name); })) {
    menu.push_back(*std::move(more));
  }

  // Given as a function and not as text, so that the name can be read again after a change of
  // company.
  const ui::Label company{[&] { return s.sys_nombre; }, ui::Label::Style::heading,
                          ui::Label::Align::centre};
  window.run({.title = "MENÚ PRINCIPAL",
              .frame = ui::Frame::screen,
              .body = ui::Column{ui::Stretch{}, company, launcher(programs), ui::Stretch{}},
              .keys = {{"F9", change_company}},
              .menu = menu,
              .status = "Elija un programa. F1 abre la ayuda y Esc termina"});
}

}  // namespace compras
