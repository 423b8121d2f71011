#pragma once

#include "platform/ui/window.h"

namespace compras {

/// What the hot keys, the menu and the jumps ask of the document screen that is running.
class ScreenHooks {
 public:
  virtual ~ScreenHooks() = default;

  virtual void g_salir() = 0;     ///< Leaves the screen.
  virtual void p_salvar() = 0;    ///< Saves the header or the line.
  virtual void p_borrar() = 0;    ///< Deletes the document or the line.
  virtual void p_limpiar() = 0;   ///< Starts a new document or a new line.
  virtual void pt_limpiar() = 0;  ///< Starts a new document, from anywhere.
  virtual void p_lista() = 0;     ///< Opens the picker of the field that has the focus.
  virtual void p_listado() = 0;   ///< Lists or prints.
  virtual void g_camb_emp() = 0;  ///< Changes company.
  virtual void p_cmon() = 0;      ///< Converts the document between pesetas and euros.

  /// The first, previous, next and last document.
  virtual void p_primer() = 0;
  virtual void p_ant() = 0;
  virtual void p_sig() = 0;
  virtual void p_ulti() = 0;

  /// The attachments of the header or the line.
  virtual void p_memo() = 0;
  virtual void p_foto() = 0;
  virtual void p_sonido() = 0;

  /// Runs the re-post that is pending, if one is. False when it could not: it is still pending,
  /// the user has been told, and the document must not be left.
  virtual bool g_cambiar() = 0;

  /// Another program has run: finds the shown document again, and lists its lines anew.
  virtual void after_jump() = 0;
};

/// The hot keys of a document screen. They belong to its window, so they sleep while any other
/// window or program is on top.
ui::KeyMap pontecla(ScreenHooks& screen);

}  // namespace compras
