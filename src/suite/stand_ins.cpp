/*
 * Gives the document screens their fallback lookups, prices and small dialogs. The lookups leave
 * the session's shared cursor for a table on the row they found, and the code that follows reads
 * from that cursor, so a lookup must report found before its row is used. Lookup results keep a
 * missing row apart from a server that did not answer, and the dialogs change the caller's or the
 * session's data only when the user confirms.
 */
#include "suite/stand_ins.h"

#include "context/key_conditions.h"
#include "context/messages.h"
#include "document/article_cost.h"
#include "mirror/cache.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window.h"
#include "schema/administration.h"
#include "schema/articles.h"
#include "schema/currencies.h"
#include "session/eje_sql.h"
#include "session/lookups.h"
#include "suite/last_purchases.h"

namespace compras {
namespace {

using schema::articulo;

// Reports the failure itself, so callers pass the result on and add no message of their own.
Lookup no_answer(Session& s) {
  f_error(s, "El servidor SQL no responde");
  return Lookup::failed;
}

/// Stands on a row of the table that meets the condition, in every storage mode.
Lookup find_row(Session& s, const Table& table, const Condition& where) {
  // The refresh has to come before the search in the cursor, and its failure is returned as
  // failed, so that it is not mistaken for a row that does not exist.
  if (!refresh_rows(s, table, where)) return no_answer(s);
  return s.cursor(table).find(where) ? Lookup::found : Lookup::missing;
}

}  // namespace

// Tries the article's own key first, without a message, and then takes what was typed as an
// alternative code in cod_art. On success by that route, article is overwritten with the key the
// code belongs to.
Lookup StandIns::ok_art2(Session& s, ArticleKey& article, std::string_view message) {
  using schema::cod_art;
  const Lookup by_key = ok_art(s, article);
  if (by_key != Lookup::missing) return by_key;
  // A size or a colour that was typed and does not exist is a mistake, not a hint.
  const bool root_alone = !article.raiz.empty() && article == ArticleKey{article.raiz};
  const Lookup by_code =
      root_alone ? find_row(s, cod_art,
                            cod_art.empresa == s.empresa_actual && cod_art.codigo == article.raiz)
                 : Lookup::missing;
  // Only a missing code needs the message here, since find_row has already reported a failure.
  if (by_code == Lookup::missing) f_error(s, message);
  if (by_code != Lookup::found) return by_code;
  article = article_of(s.cursor(cod_art), cod_art);
  // The second lookup puts the articulo cursor on the real article, and this time it carries the
  // message, as there is nothing left to try.
  return ok_art(s, article, message);
}

// Finds the latest rate dated on or before fecha, in two steps: the query gets the date and
// find_row then stands on its row. With rates of 1 and 10 March, a document of 7 March uses that
// of 1 March.
Lookup StandIns::ok_cam2(Session& s, std::string_view divisa, Date fecha) {
  using schema::cambios;
  const sql::Result latest = eje_sql(
      s,
      "SELECT MAX(fecha) FROM cambios WHERE empresa=?empresa AND divisa=?divisa AND fecha<=?fecha",
      {s.empresa_actual, std::string(divisa), fecha});
  if (!latest) return no_answer(s);
  return find_row(s, cambios,
                  cambios.empresa == s.empresa_actual && cambios.divisa == divisa &&
                      cambios.fecha == as<Date>(latest.scalar()));
}

// The price agreed with that supplier, else the article's cost.
Decimal StandIns::tar_pc(Session& s, const ArticleKey& article, std::string_view supplier,
                         bool en_euro, std::string_view divisa, const Decimal& cambio) {
  // Zero is also the answer when the article is missing or the lookup fails.
  if (ok_art(s, article) != Lookup::found) return 0;
  const Cursor& row = s.cursor(articulo);
  const PriceCurrency wanted{en_euro, divisa, cambio};
  for (std::size_t k = 0; k < articulo.provee.size(); ++k) {
    // The arrays provee, coste and euro run in parallel, so one index k reads a supplier with its
    // price and currency flag. A zero cost counts as no agreed price: a supplier listed with 0 is
    // skipped and, with no other entry, the price comes from cost_in.
    if (row[articulo.provee[k]] != supplier || row[articulo.coste[k]].is_zero()) continue;
    return price_in(s, row[articulo.coste[k]], row[articulo.euro[k]], wanted);
  }
  return cost_in(s, row, wanted);
}

void StandIns::ult_comp(Session& s, std::string_view supplier, const ArticleKey& article) {
  show_last_purchases(s, supplier, article);
}

// Lets the user choose the working company. A user with a company in emp_entrar is offered that
// one alone, and an empty field offers them all.
void StandIns::coge_emp(Session& s) {
  if (ok_usu(s, s.usuario_actual) != Lookup::found) return;
  const std::string only = s.cursor(schema::usuario)[schema::usuario.emp_entrar];
  const sql::Result companies = eje_sql(s, "SELECT empresa,nombre FROM empresa ORDER BY empresa");
  if (!companies) return f_error(s, "Error de conexion con el servidor SQL");

  ui::ListRows rows;
  Int current = 0;
  for (const Values& company : companies.rows) {
    const auto code = as<std::string>(company.front());
    if (!only.empty() && code != only) continue;
    // The size is taken before the row is added, so it is that row's index in the filtered list:
    // with 01, 02 and 03 listed and 02 active, current is 1. It stays 0 if the active company is
    // not listed.
    if (code == s.empresa_actual) current = std::ssize(rows);
    rows.push_back({company});
  }
  const auto chosen = ui::browse(*s.desktop, "SELECCIONE UNA EMPRESA",
                                 {{"Empresa", "XXXX", 8}, {"Nombre", Picture::text(50)}},
                                 ui::source_of([&] { return rows; }, current));
  // Leaving the list without a choice keeps the present company. The first cell is the code, as
  // the query selects empresa first.
  if (chosen) s.empresa_actual = as<std::string>(chosen->cells.front());
}

bool StandIns::pon_cc26(Session& s, std::string_view title, CostCentre& assigned) {
  // The fields edit this copy, so any ending other than the ok button leaves assigned untouched
  // and returns false.
  CostCentre typed = assigned;
  const ui::Ending ending =
      ui::Window(*s.desktop)
          .run({
              .title = "Proyecto y centro de coste",
              .body =
                  ui::Column{ui::Label{std::string(title), ui::Label::Style::strong},
                             ui::Grid{{"Centro de coste:",
                                       ui::Field{"centro", typed.centro, "@!T XXXXXXXXXX"}},
                                      {"Proyecto:", ui::Field{"cc", typed.cc, "@!T XXXXXXXXXX"}}},
                             ui::Row{ui::Stretch{}, ui::ok_button(), ui::cancel_button()}},
          });
  if (ending.button != "ok") return false;
  assigned = typed;
  return true;
}

}  // namespace compras
