#pragma once

// The skeleton of both document screens: what their keys and buttons do. What is typed is in the
// `Draft`, what is stored goes through the `DocumentStore`, and the window is declared in
// "document_form.h".
//
// Saving a line stores it at once, but only marks the document's re-post as pending, in the books
// as well. That runs once, when the user leaves the document in whichever way, or when a document
// whose re-post was left pending is next opened.

#include "document/attachments.h"
#include "document/lines_list.h"
#include "document/navigation.h"
#include "screenkit/screen_hooks.h"
#include "session/lookups.h"

namespace compras {

/// Loads the user's rights in a program, and refuses whoever may not enter it.
bool may_enter(Session& s, std::string_view program);

class DocumentScreen : public ScreenHooks {
 public:
  /// The name of the list of lines.
  static constexpr const char* kLines = "LINEAS";

  struct Description {
    std::string listing;  ///< The program that F3 runs.
    std::string_view supplier_missing;
    std::string_view kit_refused;
    LinesList::Extras listed{};
  };

  DocumentScreen(Session& session, const DocumentRules& rules, Description description);

  Session& s;
  Draft draft;
  ui::Window window;
  LinesList lines;

  // What the field with the focus makes of the keys
  bool en_cabecera = true;            ///< They act on the header, or else on the line.
  std::optional<SearchOrder> indice;  ///< The order in which they browse.
  ui::Action lista;                   ///< What F4 picks.

  /// The document whose re-post is pending.
  std::optional<DocumentKey> especial;
  AttachmentMarks attached{};

  /// The name of the supplier's field, which is that of its column.
  const std::string& supplier_field() const;

  void g_salir() override;
  void p_salvar() override;
  void p_borrar() override;
  void p_limpiar() override;
  void pt_limpiar() override;
  void p_lista() override;
  void p_listado() override;
  void g_camb_emp() override;
  void p_cmon() override;
  void p_primer() override { navigate(Direction::primero); }
  void p_ant() override { navigate(Direction::anterior); }
  void p_sig() override { navigate(Direction::siguiente); }
  void p_ulti() override { navigate(Direction::ultimo); }
  void p_memo() override { attach(Attachment::memo); }
  void p_foto() override { attach(Attachment::foto); }
  void p_sonido() override { attach(Attachment::sonido); }
  bool g_cambiar() override;
  void after_jump() override;

  /// Starts a new document or a new line, and stays on its first field.
  void g_limpiar();

  /// Shows the document whose number has been typed, or starts a new one of that number.
  void find_typed_document();

  /// Shows the line of that number, or starts a new one of that number.
  void find_line(Int linea);

  /// Lets the user pick a stored document, and shows it.
  void sel_g(const std::function<DocumentKey()>& picker);

  /// Shows the stored document again, if it is stored.
  void show_again();

  /// Runs something that must see the books up to date: re-posts first, and leaves another re-post
  /// pending.
  void with_books_posted(const ui::Action& action);

  /// Marks the shown document's re-post as pending.
  void modo_especial() { especial = draft.header.key(); }

  /// Whether the user may change stored documents; says so when not.
  bool may_change() const;

  /// Lets the user assign the cost centre of the header or of the line.
  void assign_project(const std::string& document_name, bool of_header);

  /// Lists the lines anew.
  void b_muestra(Int open_on = 0);

 protected:
  /// A stored document has been brought to the screen.
  virtual void warn_about_document() {}

  /// A line has been saved, or deleted, for good.
  virtual void l_dp_salvar() {}
  virtual void l_dp_borrar(const Header&, const Line&) {}

 private:
  bool ok_salvar();
  bool ok_lsalvar();
  bool exists(Lookup lookup, std::string field);
  bool save_header();
  bool save_line();
  bool repost(const DocumentKey& key);
  bool leave_document() { return especial == draft.header.key() || g_cambiar(); }
  bool reload_header();
  void pide_mostrar();
  void finish_due_posting();
  void limpiar(Int numero = 0);
  void navigate(Direction direction);
  void attach(Attachment which);
  bool may_switch_currency();
  void focus_first_field() { window.focus(en_cabecera ? "serie" : "linea"); }
  /// What showing the header reads, and what a save checks: brought from the server together.
  std::vector<RowKey> rows_of_the_header() const;
  std::vector<RowKey> rows_the_save_checks() const;

  const Description about_;
  DocumentStore store_;
  std::optional<DocumentKey> shown_;  // The stored document that the draft came from.
  SeenRowsKept seen_rows_{s};
};

}  // namespace compras
