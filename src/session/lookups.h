#pragma once

// Finding a row by its key, in every storage mode. A lookup leaves the row current in
// `s.cursor(table)`, or that cursor past the last row, where every column reads as empty.
//
// In the server modes it first refreshes the row. When the server does not answer, it tells the
// user so and ends as `Lookup::failed`. `message`, unless blank, is shown when the row is missing.

#include <string_view>
#include <vector>

#include "context/session.h"

namespace compras {

/// While it lasts, the rows that lookups bring from the server stay good from one input to the
/// next, until `from_now`: as a document screen uses them between the moments at which it checks
/// everything against the server, which are its saves and the showing of another document.
class SeenRowsKept {
 public:
  explicit SeenRowsKept(Session& s) : s_(s), outer_(s.seen_rows_since) { from_now(); }
  ~SeenRowsKept() { s_.seen_rows_since = outer_; }
  SeenRowsKept(const SeenRowsKept&) = delete;
  SeenRowsKept& operator=(const SeenRowsKept&) = delete;

  /// Only rows brought from now on are kept.
  void from_now();

 private:
  Session& s_;
  std::optional<std::uint64_t> outer_;  ///< What a screen that opened this one kept.
};

/// A row to look up by `look_up`'s key.
struct RowKey {
  const Table* table;
  Values key;
};

/// In the server modes, brings the rows of several lookups in one exchange and keeps them as a
/// lookup does (`Session::seen_rows`), so that the lookups of the same input that follow take them
/// from there. It says nothing: a row that is missing, or that the server did not give, is then
/// asked for again by its own lookup, which tells the user.
void fetch_together(Session& s, const std::vector<RowKey>& rows);

/// Any of the lookups below, chosen by its table. `key` is its mirror's, less the current company.
Lookup look_up(Session& s, const Table& table, const Values& key, std::string_view message = {});

/// `empresa`. It also gives the company the currency letters that it lacks, and commits them.
Lookup ok_emp(Session& s, std::string_view codigo, std::string_view message = {});
/// `sistemad`: the one row of VAT rates.
Lookup ok_sis(Session& s);
/// `usuario`.
Lookup ok_usu(Session& s, std::string_view usuario, std::string_view message = {});
/// `derechos`.
Lookup ok_der(Session& s, std::string_view usuario, std::string_view programa,
              std::string_view message = {});
/// `consulta`.
Lookup ok_con(Session& s, Int numero, std::string_view message = {});

/// `clientes`.
Lookup ok_cli(Session& s, std::string_view codigo, std::string_view message = {});
/// `proveedo`. Its message does not wait for a key.
Lookup ok_pro(Session& s, std::string_view codigo, std::string_view message = {});
/// `articulo`.
Lookup ok_art(Session& s, const ArticleKey& article, std::string_view message = {});
/// `fpago`.
Lookup ok_fpago(Session& s, std::string_view codigo, std::string_view message = {});
/// `almacen`.
Lookup ok_alm(Session& s, std::string_view codigo, std::string_view message = {});
/// `divisa`. A blank code is missing like any other.
Lookup ok_div(Session& s, std::string_view codigo, std::string_view message = {});
/// `aduana`.
Lookup ok_adu(Session& s, std::string_view codigo, std::string_view message = {});
/// `familia`.
Lookup ok_fam(Session& s, std::string_view codigo, std::string_view message = {});
/// `fabrica`.
Lookup ok_fab(Session& s, std::string_view codigo, std::string_view message = {});
/// `l_galde`.
Lookup ok_l(Session& s, std::string_view codigo, std::string_view message = {});
/// `lotes`.
Lookup ok_lot(Session& s, std::string_view serie, Int numero, const ArticleKey& article,
              std::string_view message = {});

/// `entrada`.
Lookup ok_ent(Session& s, const DocumentKey& document, std::string_view message = {});
/// `albpro`.
Lookup ok_albp(Session& s, const DocumentKey& document, std::string_view message = {});
/// `compra`.
Lookup ok_com(Session& s, const DocumentKey& document, std::string_view message = {});
/// `ofertas`.
Lookup ok_ofe(Session& s, const DocumentKey& document, std::string_view message = {});
/// `pedido`.
Lookup ok_ped(Session& s, const DocumentKey& document, std::string_view message = {});
/// `albaran`.
Lookup ok_alb(Session& s, const DocumentKey& document, std::string_view message = {});
/// `factura`.
Lookup ok_fac(Session& s, const DocumentKey& document, std::string_view message = {});
/// `plantill`.
Lookup ok_pla(Session& s, const DocumentKey& document, std::string_view message = {});
/// `salidas`.
Lookup ok_sal(Session& s, Int numero, std::string_view message = {});

/// `lineaent`.
Lookup ok_lent(Session& s, const DocumentKey& document, Int linea, std::string_view message = {});
/// `linalbp`.
Lookup ok_lalbp(Session& s, const DocumentKey& document, Int linea, std::string_view message = {});
/// `lineacom`.
Lookup ok_lcom(Session& s, const DocumentKey& document, Int linea, std::string_view message = {});
/// `lineaped`.
Lookup ok_lped(Session& s, const DocumentKey& document, Int linea, std::string_view message = {});

/// Why the row of that key may not be deleted: a table of the books uses it, or holds a detail of
/// it that is not empty, or the server does not answer. Empty when it may. The key is the whole of
/// it, the company first, in the order of the columns that the references declare.
std::string in_use(Session& s, const Table& table, const Values& key);

/// Deletes the details of the row of that key, as the tables of the books declare them, here and
/// on the server, inside the open transaction. False after a server error with the message
/// `failure`. What `in_use` allows has no detail that is not empty.
[[nodiscard]] bool erase_details(Session& s, const Table& table, const Values& key,
                                 std::string_view failure);

}  // namespace compras
