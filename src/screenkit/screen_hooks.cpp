/*
 * Binds the hot keys of a document screen to its hooks through a table of member pointers, in
 * which several hooks have two keys.
 */
#include "screenkit/screen_hooks.h"

namespace compras {

ui::KeyMap pontecla(ScreenHooks& screen) {
  using S = ScreenHooks;
  constexpr std::pair<const char*, void (S::*)()> kKeys[] = {
      {"Esc", &S::g_salir},         {"F2", &S::p_salvar},         {"Shift+F6", &S::p_salvar},
      {"F5", &S::p_limpiar},        {"Shift+F5", &S::pt_limpiar}, {"Ctrl+F2", &S::p_borrar},
      {"F4", &S::p_lista},          {"Shift+F4", &S::p_lista},    {"F9", &S::g_camb_emp},
      {"Shift+F9", &S::g_camb_emp}, {"F3", &S::p_listado},        {"Shift+F3", &S::p_listado},
      {"F11", &S::p_ant},           {"Alt+F7", &S::p_ant},        {"F12", &S::p_sig},
      {"Alt+F8", &S::p_sig},        {"Ctrl+F11", &S::p_primer},   {"Ctrl+F12", &S::p_ulti},
      {"Ctrl+E", &S::p_cmon},       {"Ctrl+I", &S::p_foto},       {"Ctrl+N", &S::p_memo},
      {"Ctrl+S", &S::p_sonido},
  };
  ui::KeyMap keys;
  // Each action calls its hook through a reference to the screen, which must therefore outlive the
  // map; the pointer to the hook is copied.
  for (const auto& [key, hook] : kKeys) keys[key] = [&screen, hook = hook] { (screen.*hook)(); };
  return keys;
}

}  // namespace compras
