#include "context/messages.h"

#include "platform/values/text.h"

namespace compras {

void f_error(Session& s, std::string_view message, Wait) { mete_err(s, message); }

void mete_err(Session& s, std::string_view message, Finding finding) {
  if (!is_blank(s.m_error)) s.m_error += '\r';
  s.m_error += message;
  if (finding == Finding::server_error && s.sys_bd_error == 0) s.sys_bd_error = -1;
}

void show_findings(Session& s, Wait wait) {
  if (!is_blank(s.m_error)) f_error(s, std::exchange(s.m_error, {}), wait);
}

bool confirma(Session&, std::string_view, Answer, std::string_view) { return false; }
void espera(Session&, std::string_view, std::string_view) {}
void fin_espe(Session&) {}
void aviso(Session& s, std::string_view message, std::string_view) { mete_err(s, message); }

}  // namespace compras
