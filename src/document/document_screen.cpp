/*
 * Carries out the keys and buttons of a document screen on two levels, header or line, as
 * `en_cabecera` says. A typed number is looked up through the draft and then either shown or kept
 * for a new document, while saving and deleting check the draft, ask the user and go through the
 * store. `shown_` remembers which stored document the draft came from, and `especial` which one
 * still needs its re-post. Actions that leave a document pass through `g_cambiar` or
 * `leave_document` first, and stop if that re-post fails.
 */
#include "document/document_screen.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "context/programs.h"
#include "context/suite.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/stock.h"
#include "screenkit/jump.h"
#include "screenkit/screen_menu.h"
#include "session/lookups.h"
#include "session/program_start.h"
#include "session/user_action.h"

namespace compras {

// `segurida` leaves its answer in the session, so `der_permiso` means this program only after that
// call.
bool may_enter(Session& s, std::string_view program) {
  segurida(s, program);
  if (!s.der_permiso) f_error(s, "NO TIENE PERMISO PARA ENTRAR EN EL PROGRAMA");
  return s.der_permiso;
}

// Members are initialised in the order of their declaration, so `lines` reads `description.listed`
// before `about_` moves the description away. Declaring `about_` ahead of `lines` would break
// that.
DocumentScreen::DocumentScreen(Session& session, const DocumentRules& rules,
                               Description description)
    : s(session),
      draft(s, rules.about.kind),
      window(*s.desktop),
      lines(s, rules.about.kind, description.listed),
      about_(std::move(description)),
      store_(s, rules) {
  // `save_header` takes whatever `m_error` holds as findings of the save, so older messages must
  // not linger in it.
  s.m_error.clear();
}

const std::string& DocumentScreen::supplier_field() const {
  return header_table(draft.header.kind).party.name();
}

// Finding and showing

void DocumentScreen::find_typed_document() {
  // With a re-post pending for number 5, typing 5 again goes straight on, while typing 6 re-posts
  // 5 first. If that fails, the typed number is not looked up.
  if (!leave_document()) return window.focus("serie");
  const Lookup header = draft.buscar();
  if (header == Lookup::found) return pide_mostrar();
  if (header == Lookup::missing) return limpiar(draft.header.numero);
  window.focus("serie");
}

void DocumentScreen::find_line(Int linea) {
  // Set before the search, because `pide_mostrar` chooses between header and line by it.
  en_cabecera = false;
  draft.line.linea = linea;
  const Lookup line = draft.l_buscar();
  if (line == Lookup::found) return pide_mostrar();
  if (line == Lookup::missing) return draft.l_limpiar(linea);
  window.focus("linea");
}

// The document or line to show is the current row of its table.
void DocumentScreen::pide_mostrar() {
  seen_rows_.from_now();
  // The right is checked here and not before the search, so a user without it can still start a
  // document under a number that is not taken.
  if (!s.der_consulta) {
    f_error(s, "NO TIENE DERECHO PARA CONSULTAR REGISTROS EXISTENTES");
    limpiar();
    return window.focus("serie");
  }
  if (!en_cabecera) return draft.l_muestra();
  attached = attachment_marks(draft);
  draft.muestra();
  // Must precede `finish_due_posting`, which dereferences `shown_`. That in turn runs before the
  // lines are listed, so the list is read after any re-post.
  shown_ = draft.header.key();
  draft.l_limpiar();
  finish_due_posting();
  b_muestra();
  warn_about_document();
}

// A re-post that another session left due, cut short by a kill or a full disk, is done on opening.
void DocumentScreen::finish_due_posting() {
  // A re-post that this screen itself has pending is left for when the user leaves the document.
  // One found due in the books goes through `especial` too, so if it fails it stays pending and is
  // tried again on leaving.
  if (especial == shown_ || !store_.posting_due(*shown_)) return;
  modo_especial();
  if (g_cambiar()) reload_header();
}

bool DocumentScreen::reload_header() {
  // A missing document and a failed lookup both give false, and the draft keeps what it had.
  fetch_together(s, rows_of_the_header());
  if (draft.buscar() != Lookup::found) return false;
  attached = attachment_marks(draft);
  draft.muestra();
  shown_ = draft.header.key();
  return true;
}

void DocumentScreen::show_again() {
  if (reload_header()) b_muestra();
}

void DocumentScreen::b_muestra(Int open_on) {
  lines.mete_lista(draft.header.key(), open_on);
  window.reload(kLines);
}

void DocumentScreen::navigate(Direction direction) {
  if (!en_cabecera || !s.der_consulta) return;
  if (!indice) return f_error(s, "NO SE PUEDE BUSCAR POR ESTE CAMPO");
  // Browsing leaves the document, so its own pending re-post runs first, and a failure keeps the
  // user on it.
  if (g_cambiar() && encontrar(s, draft.header, shown_, *indice, direction)) pide_mostrar();
}

void DocumentScreen::p_lista() {
  if (const ui::Action picker = lista) picker();  // A copy: picking can change `lista`.
}

void DocumentScreen::sel_g(const std::function<DocumentKey()>& picker) {
  if (!s.der_consulta) return f_error(s, "NO TIENE PERMISO PARA CONSULTAR REGISTROS");
  if (!g_cambiar()) return;
  if (find_header(s, draft.header.kind, picker()) == Lookup::found) pide_mostrar();
}

void DocumentScreen::after_jump() {
  seen_rows_.from_now();  // The program may have changed on the server what was read before.
  window.set_menu(bmenu(s, *this));
  // The program may have deleted what was shown; what was being typed stays as it was.
  if (shown_ && draft.buscar() == Lookup::missing) {
    limpiar();
    return window.focus("serie");
  }
  // Only a line known to be missing is cleared; when the lookup fails, it stays on the screen.
  if (draft.shown_line && draft.l_buscar() == Lookup::missing) draft.l_limpiar();
  b_muestra();
}

// Clearing

void DocumentScreen::limpiar(Int numero) {
  // Does not touch `especial`: callers that abandon a document have run its re-post before, or
  // dropped it as `p_borrar` does.
  seen_rows_.from_now();
  draft.limpiar(numero);
  shown_.reset();
  attached = {};
  b_muestra();
}

void DocumentScreen::g_limpiar() {
  // On a line only the line is cleared, and the document stays with its re-post pending. On the
  // header the re-post comes first, and if it fails nothing is cleared.
  if (!en_cabecera) {
    draft.l_limpiar();
  } else if (g_cambiar()) {
    limpiar();
  }
  focus_first_field();
}

void DocumentScreen::p_limpiar() {
  g_limpiar();
  window.focus("serie");
}

void DocumentScreen::pt_limpiar() {
  // Makes `g_limpiar` take the header branch even when the focus was on a line, which `p_limpiar`
  // alone would not do.
  en_cabecera = true;
  p_limpiar();
}

// Saving

bool DocumentScreen::exists(Lookup lookup, std::string field) {
  // A failed lookup counts like a missing row. Callers chain these checks, so the focus lands on
  // the first field that does not pass.
  if (lookup != Lookup::found) window.focus(std::move(field));
  return lookup == Lookup::found;
}

// F2 runs no valid-test, so what those would have worked out is worked out here.
bool DocumentScreen::ok_salvar() {
  Header& header = draft.header;
  if (!exists(ok_pro(s, header.supplier, about_.supplier_missing), supplier_field()) ||
      !exists(ok_fpago(s, header.pago, "INTRODUZCA CODIGO DE FORMA DE PAGO"), "pago")) {
    return false;
  }
  if (header.fecha.empty()) header.fecha = Date::today();
  draft.complete_rate();
  // A rate that is still zero skips `calcula2` and sends the user to `cambio`; if the rate is
  // there but `calcula2` refuses, the focus goes to `fecha`.
  if (!header.cambio.is_zero() && draft.calcula2()) return true;
  window.focus(header.cambio.is_zero() ? "cambio" : "fecha");
  return false;
}

bool DocumentScreen::ok_lsalvar() {
  using schema::articulo;
  Line& line = draft.line;
  // Comes first because the kit mark and the kilos below are read from the article's current row.
  if (!exists(ok_art(s, line.article(), "INTRODUZCA UN CODIGO DE ARTICULO"), "raiz")) return false;
  if (s.cursor(articulo)[articulo.kit] == "K") {
    f_error(s, about_.kit_refused);
    window.focus("raiz");
    return false;
  }
  line.kilos = s.cursor(articulo)[articulo.kilos];
  draft.ajusta_total();
  return exists(ok_alm(s, line.almacen, "INTRODUZCA UN CODIGO DE ALMACEN"), "almacen");
}

std::vector<RowKey> DocumentScreen::rows_of_the_header() const {
  const Header& header = draft.header;
  std::vector<RowKey> rows = {{&schema::proveedo, {header.supplier}},
                              {&schema::fpago, {header.pago}}};
  // Number 0 has no stored row to fetch. An unnumbered header thus asks for two rows, a numbered
  // one for three, and a line of a numbered document for five.
  if (header.numero != 0) {
    rows.push_back({&header_table(header.kind), {header.serie, header.numero}});
  }
  return rows;
}

std::vector<RowKey> DocumentScreen::rows_the_save_checks() const {
  std::vector<RowKey> rows = rows_of_the_header();
  if (!en_cabecera) {
    const ArticleKey article = draft.line.article();
    rows.push_back({&schema::articulo, {article.raiz, article.talla, article.color}});
    rows.push_back({&schema::almacen, {draft.line.almacen}});
  }
  return rows;
}

void DocumentScreen::p_salvar() {
  if (window.focused() == kLines || !leave_document()) return;
  // What the save relies on is as the server has it now, brought in one exchange.
  seen_rows_.from_now();
  fetch_together(s, rows_the_save_checks());
  if (!ok_salvar() || (!en_cabecera && !ok_lsalvar())) {
    return f_error(s, "ESTE REGISTRO NO PUEDE SER SALVADO");
  }
  // Where the user stays unless it is saved: leaving a number's field would clear what was typed.
  window.focus(en_cabecera ? supplier_field() : "raiz");
  // Whether the header is already stored decides which right `may_save` asks for, so a failed
  // lookup must not pass for a new document.
  const Lookup header = draft.buscar();
  if (header == Lookup::failed) return f_error(s, kSaveFailed);
  if (!store_.may_save(header == Lookup::found)) return;

  const auto question = en_cabecera ? "¿Salvar este registro?" : "¿Salvar esta línea?";
  if (!confirma(s, question, Answer::si, "disk.bmp")) {
    if (en_cabecera) window.focus("numero");
    return;
  }
  if (en_cabecera ? save_header() : save_line()) focus_first_field();
}

bool DocumentScreen::save_header() {
  if (!store_.save_header(draft.header, draft.header_attachments)) return false;
  // The re-post's own findings wait for a key, and then the save's are shown without waiting.
  std::string findings = std::exchange(s.m_error, {});
  // A pending re-post can only be this document's, as `p_salvar` has called `leave_document`.
  // Locally `g_cambiar` then finds nothing to do and succeeds; in server mode the document is
  // marked and re-posted at once.
  especial.reset();
  if (s.server_mode()) modo_especial();
  const bool posted = g_cambiar();
  if (!findings.empty()) mete_err(s, findings);
  show_findings(s, Wait::no);
  // If the re-post fails, the saved document stays on the screen with `especial` set. The result
  // is still true, because the save itself went through.
  posted ? limpiar() : show_again();
  return true;
}

bool DocumentScreen::save_line() {
  if (!store_.save_line(draft.header, draft.line, draft.header_attachments,
                        draft.line_attachments)) {
    return false;
  }
  modo_especial();
  reload_header();
  // The list needs the number of the saved line, and `l_dp_salvar` may read the line itself, so
  // the draft's line is cleared last.
  b_muestra(draft.line.linea);
  show_findings(s, Wait::no);
  l_dp_salvar();
  draft.l_limpiar();
  return true;
}

// Deleting

void DocumentScreen::p_borrar() {
  if (window.focused() == kLines) return;
  focus_first_field();
  if (!s.der_bajas) return f_error(s, "NO TIENE DERECHO PARA BORRAR REGISTROS");
  const auto question = en_cabecera ? "¿Borrar la ficha con sus lineas?" : "¿Borrar la linea?";
  if (!confirma(s, question, Answer::no, "cubo.bmp") || !leave_document()) return;

  // A copy, because `limpiar` empties the draft before the `l_dp_borrar` calls need the header.
  const Header header = draft.header;
  // No line number means the whole document; with a number, only that line goes.
  const auto deleted =
      store_.erase(header.key(), en_cabecera ? std::nullopt : std::optional(draft.line.linea));
  if (!deleted) return;
  if (en_cabecera) {
    // A deleted document has nothing left to re-post, whereas one that loses a line has to be
    // re-posted.
    especial.reset();
    limpiar();
  } else {
    modo_especial();
    draft.l_limpiar();
    show_again();
  }
  show_findings(s, Wait::no);
  for (const Line& line : *deleted) l_dp_borrar(header, line);
}

// Re-posting

bool DocumentScreen::repost(const DocumentKey& key) {
  if (!store_.repost(key)) return false;
  show_findings(s, Wait::for_key);
  return true;
}

bool DocumentScreen::g_cambiar() {
  // On failure `especial` keeps its key, so the next attempt to leave tries again. With nothing
  // pending the answer is true.
  if (especial && !repost(*especial)) return false;
  especial.reset();
  return true;
}

void DocumentScreen::with_books_posted(const ui::Action& action) {
  // Settles another document's re-post first, since `modo_especial` would overwrite its key. The
  // shown document is then marked even if nothing was pending, so the action runs only after a
  // fresh re-post.
  if (!leave_document()) return;
  modo_especial();
  if (!g_cambiar()) return;
  action();
  modo_especial();
}

// Everything else

void DocumentScreen::g_salir() {
  if (window.focused() == kLines) return window.focus("linea");
  // Locally the books keep the re-post due, and whoever opens the document next finishes it.
  const auto question =
      s.server_mode() ? "El documento queda sin recalcular hasta que se vuelva a salvar. ¿Salir?"
                      : "El documento queda sin recalcular hasta que se vuelva a abrir o se entre "
                        "de nuevo en la empresa. ¿Salir?";
  if (g_cambiar() || confirma(s, question, Answer::no)) window.close();
}

void DocumentScreen::p_listado() {
  if (s.der_consulta) salto(s, *this, about_.listing);
}

void DocumentScreen::g_camb_emp() {
  // The pending key belongs to the current company's books, so it is posted before another company
  // is chosen.
  if (!g_cambiar()) return;
  s.suite->coge_emp(s);
  ok_emp(s, s.empresa_actual);
  valores(s);
  limpiar();
  window.focus("serie");
}

bool DocumentScreen::may_switch_currency() {
  const auto refuse = [this](std::string_view why) {
    f_error(s, why);
    return false;
  };
  // With "P" in `sy_oblig` a document in pesetas is refused, and with another value one in euros;
  // when it is empty, either may change.
  if (!s.sy_oblig.empty() && draft.header.en_euro == (s.sy_oblig != "P")) {
    return refuse(
        "No puede cambiar de moneda el documento pues\resta valorado en la moneda OBLIGATORIA");
  }
  if (!s.der_modifica) {
    return refuse(
        "No puede cambar la moneda del documento pues\rno tiene derecho a modificar registros");
  }
  if (especial) return refuse("Salve antes la cabecera para poder cambiar la moneda");
  const Lookup header = draft.buscar();
  if (header == Lookup::missing)
    return refuse("No se puede cambiar la moneda hasta salvar el documento");
  return header == Lookup::found;
}

void DocumentScreen::p_cmon() {
  const bool euros = !draft.header.en_euro;
  if (!may_switch_currency() || !confirma(s, "¿Abandonar modificaciones y cambiar la moneda?",
                                          Answer::no, euros ? "a_euro.bmp" : "a_pta.bmp")) {
    return;
  }
  Header& header = draft.header;
  const Working notice(s, fmt::format("Recalculando en {}", euros ? "EUROS" : "PESETAS"));
  const auto converted = salto(
      s, *this, "cm_doc", {header_table(header.kind).name(), euros, header.serie, header.numero});
  // The conversion may answer with a new series and number. The draft takes them before
  // `show_again`, which looks the document up by its key; without an answer the old key is shown
  // again.
  if (converted && !converted->empty()) {
    header.serie = argument<std::string>(*converted, 0);
    header.numero = argument<Int>(*converted, 1);
  }
  draft.l_limpiar();
  show_again();
}

void DocumentScreen::attach(Attachment which) {
  edit_attachment(draft, which, en_cabecera);
  // Only a failed lookup keeps the old marks; a document that is not stored yet gets them worked
  // out as well.
  if (draft.buscar() != Lookup::failed) attached = attachment_marks(draft);
}

bool DocumentScreen::may_change() const { return store_.may_save(true); }

// The project is written into the stored document at once.
void DocumentScreen::assign_project(const std::string& document_name, bool of_header) {
  if (!may_change()) return;
  Header& header = draft.header;
  Line& line = draft.line;
  std::string title = fmt::format("{} {}/{}", document_name, header.serie, header.numero);
  if (!of_header) title += fmt::format(" linea {}", line.linea);
  std::string& centro = of_header ? header.centro : line.centrol;
  std::string& cc = of_header ? header.cc : line.ccl;

  // The user edits a copy, and the draft takes it over only when the dialog is accepted and the
  // store has written it. A cancelled dialog never reaches the store.
  CostCentre project{centro, cc};
  const auto linea = of_header ? std::nullopt : std::optional(line.linea);
  if (s.suite->pon_cc26(s, title, project) && store_.assign_project(header.key(), linea, project)) {
    centro = project.centro;
    cc = project.cc;
  }
  window.focus(of_header ? supplier_field() : "raiz");
}

}  // namespace compras
