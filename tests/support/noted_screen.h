#pragma once

#include <string>

#include "screenkit/screen_hooks.h"

namespace compras::test {

/// A document screen that only notes what the menu and the jumps ask of it.
struct NotedScreen : ScreenHooks {
  std::string asked;
  void g_salir() override { asked += "salir "; }
  void p_salvar() override {}
  void p_borrar() override {}
  void p_limpiar() override {}
  void pt_limpiar() override {}
  void p_lista() override {}
  void p_listado() override { asked += "listado "; }
  void g_camb_emp() override {}
  void p_cmon() override {}
  void p_primer() override {}
  void p_ant() override {}
  void p_sig() override {}
  void p_ulti() override {}
  void p_memo() override {}
  void p_foto() override {}
  void p_sonido() override {}
  bool g_cambiar() override {
    asked += "cambiar ";
    return settled;
  }
  void after_jump() override { asked += "vuelta "; }

  bool settled = true;  ///< Whether its pending re-post can be run.
};

}  // namespace compras::test
