/*
 * Adds one line for each terminal record to a stored invoice or a stock movement, creating unknown
 * articles on the way. The type held in the target picks the `add_lines` overload. Invoice lines
 * are priced and saved through a `DocumentWriter`, while movement lines go straight into `linsal`.
 * Each import runs in a single `perform`, so a false answer from `write` leaves none of its lines
 * behind.
 */
#include "entradas/terminal_import.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "costing/stock_value.h"
#include "document/article_cost.h"
#include "document/document_writer.h"
#include "document/line_amounts.h"
#include "document/stored_document.h"
#include "entradas/invoice_rules.h"
#include "platform/os/file.h"
#include "platform/values/text.h"
#include "schema/stock.h"
#include "session/lookups.h"
#include "session/user_action.h"

namespace compras::entradas {
namespace {

using schema::articulo;
using schema::cod_art;
using schema::familia;
using schema::lineaent;
using schema::linsal;

// The digit is the index, so the order of the names is part of the code's format: "1" gives
// "PULIDO ", and a letter gives nothing.
std::string_view finish_of(std::string_view digit) {
  constexpr std::string_view kFinishes[] = {"BRUTO ",
                                            "PULIDO ",
                                            "FLAMEADO ",
                                            "ABUJARDADO ",
                                            "APOMAZADO ",
                                            "ARENADO ",
                                            "LAVADO ACIDO ",
                                            "PULIDO A DOS CARAS ",
                                            "PULIDO TRANSPARENTE ",
                                            "PULIDO S/COLOR "};
  return all_digits(digit) ? kFinishes[digit.front() - '0'] : "";
}

/// A slab's code tells its family, its thickness and its finish.
void create_article(Session& s, const TerminalRecord& record) {
  const ArticleKey& key = record.article;
  // Positions count from 0. In the root "AB123450201" the family is "12345", the thickness "020"
  // and the finish "1", which makes the family's name followed by "020 MM PULIDO ".
  const std::string_view family = slice(key.raiz, 2, 5);
  // Makes the family current, since its name opens the description.
  ok_fam(s, family);
  const std::string descrip = fmt::format("{} {} MM {}", trim(s.cursor(familia)[familia.nombre]),
                                          slice(key.raiz, 7, 3), finish_of(slice(key.raiz, 10, 1)));
  const auto& a = articulo;
  s.cursor(a).insert({a.empresa = s.empresa_actual, a.raiz = key.raiz, a.talla = key.talla,
                      a.kilos = 1, a.largo = record.largo, a.ancho = record.ancho, a.alto = 1,
                      a.volumen = record.largo * record.ancho, a.tipo_iva = 3, a.familia = family,
                      a.catego = left(family, 2), a.descrip = descrip,
                      a.en_euro = s.books_in_euros(), a.en_eurodf = s.books_in_euros()});

  // With both settings empty the code is the root alone. Otherwise the root is padded to 16, so
  // that the size starts at the same position the terminal's file gives it.
  const bool root_alone = s.sys_talla.empty() && s.sys_color.empty();
  // Codes already held for this article go first, so that it ends with just the new one.
  s.db.erase(cod_art, of_article(s, cod_art, key));
  s.db.insert(cod_art,
              {cod_art.empresa = s.empresa_actual, cod_art.tipo_cod = "C",
               cod_art.codigo = root_alone ? key.raiz : pad_right(key.raiz, 16) + key.talla,
               cod_art.descripcio = descrip, cod_art.raiz = key.raiz, cod_art.talla = key.talla});
}

// The answer is the shared `articulo` cursor, so it stands for this article only until another
// lookup moves it.
const Cursor& article_for(Session& s, const TerminalRecord& record) {
  if (ok_art(s, record.article) == Lookup::missing) create_article(s, record);
  return s.cursor(articulo);
}

Line metelin(Session& s, const Header& invoice, const TerminalRecord& record) {
  const Cursor& article = article_for(s, record);
  Line line{.descripcio = article[articulo.descrip],
            .cantidad = record.cantidad,
            .largo = record.largo,
            .ancho = record.ancho};
  line.set_article(record.article);
  // The terminal gives no price or discount, so both prices start as the article's cost in the
  // invoice's currency and at its rate.
  line.a_pre_s = line.a_pre =
      cost_in(s, article, {invoice.en_euro, invoice.divisa, invoice.cambio});
  // Priced by area: 4 slabs of 2.50 by 1.20 at 30 come to 360. A length or width that was not a
  // number is 0, and so is the total.
  line.a_tot_l = line.cantidad * line.largo * line.ancho * line.a_pre;
  apply_rate(line, invoice.cambio);
  return line;
}

bool add_lines(Session& s, const DocumentKey& invoice, std::string_view almacen,
               const std::vector<TerminalRecord>& records, const std::filesystem::path& file) {
  // One writer serves both steps: `prepare` opens the invoice, and `write` relies on the header
  // found there.
  DocumentWriter writer(s, invoice_rules());
  const auto prepare = [&] {
    if (!writer.open(invoice)) return false;
    if (!writer.stored()) f_error(s, kHeaderNeeded);
    return writer.stored().has_value();
  };
  const Picture totals = kLineTotalPicture;
  const auto write = [&] {
    // Numbering goes on from the last stored line: after 12, the first record becomes 13.
    Int linea = s.db.max(lineaent.linea, of_document(s, lineaent, invoice));
    for (std::size_t k = 0; k < records.size(); ++k) {
      Line line = metelin(s, *writer.stored(), records[k]);
      // Reading the file limited only the quantity, so the total can still be too large once size
      // and price are multiplied in.
      if (!totals.fits(line.a_tot_l)) {
        const FileError refusal(
            file, fmt::format("El registro {} da una línea de importe demasiado grande", k + 1));
        f_error(s, fmt::format("{}\r{}", kBadTerminalFile, refusal.what()));
        return false;
      }
      line.linea = ++linea;
      line.almacen = almacen;
      if (!writer.l_salvar(*writer.stored(), line)) return false;
    }
    // Called once, after the last line, and not for each record.
    return writer.post();
  };
  return perform(s, {writer.tables(), prepare, write});
}

bool add_lines(Session& s, const StockMovement& movement, std::string_view almacen,
               const std::vector<TerminalRecord>& records, const std::filesystem::path&) {
  // Serves both as the condition for the last line number and as the key of the new rows, so the
  // two cannot differ.
  const Assignments key{linsal.empresa = s.empresa_actual, linsal.numero = movement.numero};
  const auto write = [&] {
    Int linea = s.db.max(linsal.linea, matching(key));
    for (const TerminalRecord& record : records) {
      // Called only so that the article exists; the line takes its values from the record.
      article_for(s, record);
      Assignments values{linsal.linea = ++linea,
                         linsal.raiz = record.article.raiz,
                         linsal.talla = record.article.talla,
                         linsal.almacen = almacen,
                         linsal.cantidad = record.cantidad,
                         linsal.largo = record.largo,
                         linsal.ancho = record.ancho};
      values.insert(values.end(), key.begin(), key.end());
      s.db.insert(linsal, values);
      // A movement that is not goods coming in gets its lines, but no stock posting here.
      if (!movement.goods_in) continue;
      im1_alm(s, {record.article, std::string(almacen), record.cantidad, 0, s.books_in_euros()});
    }
    return true;
  };
  return perform(s, {.locked = {&linsal}, .write = write});
}

}  // namespace

bool import_records(Session& s, const TerminalTarget& target, std::string_view almacen,
                    const std::vector<TerminalRecord>& records, const std::filesystem::path& file) {
  // A new type in `TerminalTarget` does not compile until it has its own `add_lines`.
  return std::visit([&](const auto& to) { return add_lines(s, to, almacen, records, file); },
                    target);
}

}  // namespace compras::entradas
