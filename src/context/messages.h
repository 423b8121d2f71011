#pragma once

// Telling the user things. Lines of a message are separated by "\r". No transaction waits for a
// person: what is said inside one is shown when it ends.

#include <string_view>

#include "context/session.h"

namespace compras {

inline constexpr std::string_view kFileInUse =
    "EL FICHERO ESTA EN USO POR OTRO USUARIO. REINTENTE DESPUES";

enum class Wait { for_key, no };

/// Shows one message: in a message box over a data form, else in a wait window.
void f_error(Session& s, std::string_view message, Wait wait = Wait::for_key);

enum class Finding { warning, server_error };

/// Adds a message to `m_error`. A server error also marks the operation as failed.
void mete_err(Session& s, std::string_view message, Finding finding = Finding::warning);

/// Shows what `m_error` has collected, if anything, and empties it.
void show_findings(Session& s, Wait wait);

enum class Answer { si, no };

/// Asks a question; Escape answers no. `initial` is the button that has the focus.
bool confirma(Session& s, std::string_view question, Answer initial = Answer::si,
              std::string_view picture = {});

/// Says that work is under way, until `fin_espe`. Another call replaces the text.
void espera(Session& s, std::string_view message, std::string_view picture = {});
void fin_espe(Session& s);

/// `espera` for as long as it lives.
class [[nodiscard]] Working {
 public:
  Working(Session& s, std::string_view message) : s_(s) { espera(s, message); }
  ~Working() { fin_espe(s_); }
  Working(const Working&) = delete;
  Working& operator=(const Working&) = delete;

 private:
  Session& s_;
};

/// A notice that the user must acknowledge.
void aviso(Session& s, std::string_view message, std::string_view picture = {});

}  // namespace compras
