/*
 * Carries messages to the desktop, or collects them in `m_error` when there is none. Notices
 * raised inside a transaction are queued until it ends; questions cannot be queued and are refused
 * there.
 */
#include "context/messages.h"

#include <stdexcept>

#include "platform/ui/dialogs.h"
#include "platform/values/text.h"

namespace compras {
namespace {

std::string_view or_default(std::string_view picture, std::string_view standard) {
  return is_blank(picture) ? standard : picture;
}

// Over a data form `wait` has no effect.
void show(ui::Desktop& desktop, std::string_view message, Wait wait) {
  if (desktop.data_form_is_active()) return desktop.message_box(message, "Atención");
  wait == Wait::for_key ? desktop.wait_window(message) : desktop.wait_window_nowait(message);
}

}  // namespace

void f_error(Session& s, std::string_view message, Wait wait) {
  if (!s.desktop) return mete_err(s, message);
  // The text is copied because the caller's view may be gone when the transaction ends.
  s.db.after_transaction([&s, text = std::string(message), wait] { show(*s.desktop, text, wait); });
}

void mete_err(Session& s, std::string_view message, Finding finding) {
  if (!is_blank(s.m_error)) s.m_error += '\r';
  s.m_error += message;
  // An error code already set is kept.
  if (finding == Finding::server_error && s.sys_bd_error == 0) s.sys_bd_error = -1;
}

void show_findings(Session& s, Wait wait) {
  // `m_error` is emptied before the call: without a desktop `f_error` appends the text to it
  // again, and would otherwise double it.
  if (!is_blank(s.m_error)) f_error(s, std::exchange(s.m_error, {}), wait);
}

bool confirma(Session& s, std::string_view question, Answer initial, std::string_view picture) {
  // Unattended, the answer is no, even inside a transaction.
  if (!s.desktop) return false;
  if (s.db.in_transaction()) throw std::logic_error("A question cannot wait inside a transaction");
  return ui::ask(*s.desktop, question, initial == Answer::si, or_default(picture, "int.bmp"));
}

void espera(Session& s, std::string_view message, std::string_view picture) {
  if (s.desktop) s.desktop->show_work(message, or_default(picture, "reloj.bmp"));
}

void fin_espe(Session& s) {
  if (s.desktop) s.desktop->end_work();
}

void aviso(Session& s, std::string_view message, std::string_view picture) {
  if (!s.desktop) return mete_err(s, message);
  s.db.after_transaction(
      [&s, text = std::string(message), file = std::string(or_default(picture, "atencion.bmp"))] {
        ui::notify(*s.desktop, text, file);
      });
}

}  // namespace compras
