/*
 * Recomputes from the stored documents what the accumulators ought to hold, and reports where the
 * two differ. Building an `Audit` does all the reading: accumulators go to `stored`, what the
 * documents call for to `implied`, and contradictions inside the documents to `faults`. Both sets
 * of figures share one way of naming, so subtracting them leaves just the mismatches.
 * `BooksChecker` keeps that difference from one reading as the opening balance and takes it off in
 * later ones.
 */
#include "support/books_checker.h"

#include <fmt/core.h>

#include <array>
#include <list>

#include "platform/values/text.h"

namespace compras::test {
namespace {

using Columns = std::initializer_list<std::string_view>;

/// The decimals that the books keep.
constexpr int kDecimals = 10;

// A light view of one result row, cheap to copy. It is valid only while the result it points to
// lives, which `Audit::results_` sees to.
struct Row {
  const sql::Result* result;
  std::size_t index;

  template <typename T>
  T get(std::string_view column) const {
    return as<T>(result->rows[index][result->column(column).value()]);
  }
  Decimal number(std::string_view column) const { return get<Decimal>(column); }
  // Trailing blanks go, so that a padded code and a bare one give the same key.
  std::string text(std::string_view column) const {
    return std::string(trim_right(get<std::string>(column)));
  }

  /// The company and these columns, as they stand in the name of a figure.
  std::string key(Columns columns) const {
    // Series A, number 5 of company 0001 gives "0001|A|5". With no columns the key is the company
    // alone.
    std::string key = text("empresa");
    for (const std::string_view column : columns) key += "|" + text(column);
    return key;
  }
};

using Rows = std::vector<Row>;
using RowsByKey = std::map<std::string, Row>;

// Of rows with the same key only the first is kept. `read_headers` compares sizes to detect that.
RowsByKey by_key(const Rows& rows, Columns key) {
  RowsByKey indexed;
  for (const Row& row : rows) indexed.emplace(row.key(key), row);
  return indexed;
}

const Row* find(const RowsByKey& rows, const std::string& key) {
  const auto found = rows.find(key);
  return found == rows.end() ? nullptr : &found->second;
}

// A sum that reaches 0 is erased, so a missing name and an amount of 0 mean the same, and a
// difference of two sets holds only what differs.
void add(Figures& figures, const std::string& name, const Decimal& amount) {
  if ((figures[name] += amount).is_zero()) figures.erase(name);
}

Decimal figure(const Figures& figures, const std::string& name) {
  const auto found = figures.find(name);
  return found == figures.end() ? Decimal() : found->second;
}

// Names found only in `subtracted` come out negative: nothing stored against 8 implied gives -8.
Figures minus(Figures figures, const Figures& subtracted) {
  for (const auto& [name, amount] : subtracted) add(figures, name, -amount);
  return figures;
}

// The result is not rounded, and 1 / 166.386 has no finite decimal form, so callers round before
// they compare or post.
Decimal exchange(const Decimal& amount, bool from_euros, bool to_euros) {
  if (from_euros == to_euros) return amount;
  return amount * (to_euros ? 1 / 166.386_d : 166.386_d);
}

/// The tables of one kind of document. The last three are empty for one that has no debt.
struct Kind {
  // `sums` is a prefix: "a_suma" stands for the columns a_suma1 to a_suma4, one for each bracket.
  std::string header, lines, party, sums, line_total;
  std::string due_dates, payments, risk;
};

Kind supplier_invoices() {
  return {"entrada", "lineaent", "cliente", "a_suma", "a_tot_l", "lindeu2", "pagos", "pro2"};
}
Kind client_invoices() {
  return {"factura", "lineafac", "cliente", "suma", "total_l", "lindeud", "cobros", "cli2"};
}
Kind delivery_notes() { return {"albpro", "linalbp", "proveedo", "a_suma", "a_tot_l"}; }

/// One reading of the books: the figures that they hold, those that their documents imply, and what
/// is wrong within the documents themselves.
class Audit {
 public:
  Audit(Database& db, const Exemptions& exempt) : db_(db), exempt_(exempt) {
    read_accumulators();
    audit_notes();
    audit_purchases();
    audit_debts(supplier_invoices());
    audit_debts(client_invoices());
  }

  // `stored` and `implied` are compared name by name. `documents` takes no part in that: it only
  // completes the snapshot that `figures` returns.
  Figures stored;
  Figures implied;
  Figures documents;
  std::set<std::string> unchecked;  // Names of figures.
  std::vector<std::string> faults;

 private:
  Rows select(std::string_view table, std::string_view columns) {
    const sql::Result& result = results_.emplace_back(db_.query(
        fmt::format("SELECT empresa, {} FROM {} WHERE empresa IN (SELECT empresa FROM empresa)",
                    columns, table)));
    Rows rows;
    for (std::size_t k = 0; k < result.rows.size(); ++k) rows.push_back({&result, k});
    return rows;
  }

  void expect(const std::string& name, const Decimal& is, const Decimal& should_be) {
    if (is == should_be) return;
    faults.push_back(fmt::format("{} is {}, not {}", name, is.to_string(), should_be.to_string()));
  }

  // Converts from the currency of `row` to that of its company's books: 1000 not in euros becomes
  // 6.0101210438 in books kept in euros. The `at` finds its company because `select` leaves out
  // rows of companies not on file.
  Decimal in_books(const Row& row, const Decimal& amount) const {
    const bool books_in_euros = companies_.at(row.key({})).text("defecto") != "P";
    return exchange(amount, row.get<bool>("en_euro"), books_in_euros).round(kDecimals);
  }

  // An article that is not on file counts as goods, so its movements still show up in the stock
  // figures.
  bool is_service(const std::string& article) const {
    const Row* row = find(articles_, article);
    return row && row->get<bool>("servicio");
  }

  // Names each counter by table, column and key, such as "exist.stock_pedi 0001|A1|||1". The
  // `imply_` methods must put the key columns in the same order, or one figure would be reported
  // under two names.
  void read_counters(const std::string& table, const Rows& rows, Columns key, Columns counters) {
    for (const Row& row : rows) {
      for (const std::string_view counter : counters) {
        add(stored, fmt::format("{}.{} {}", table, counter, row.key(key)), row.number(counter));
      }
    }
  }

  void read_accumulators() {
    read_counters("exist", select("exist", "raiz, talla, color, almacen, stock, stock_pedi"),
                  {"raiz", "talla", "color", "almacen"}, {"stock", "stock_pedi"});
    read_counters(
        "acump",
        select("acump", "raiz, talla, color, cliente, \"año\" AS y, mes, entrada_u, entrada_p"),
        {"raiz", "talla", "color", "cliente", "y", "mes"}, {"entrada_u", "entrada_p"});
    read_counters("lineacom", order_lines_, {"serie", "numero", "linea"}, {"servido"});

    const Rows values = select("arti2", "raiz, talla, color, e_vidap, e_vidau");
    read_counters("arti2", values, {"raiz", "talla", "color"}, {"e_vidap", "e_vidau"});
    // The exemption goes by `raiz`, so it covers every size and colour of the article. Only the
    // value is excused; the units in `e_vidau` are still compared.
    for (const Row& row : values) {
      if (!exempt_.stock_value.contains(row.text("raiz"))) continue;
      unchecked.insert("arti2.e_vidap " + row.key({"raiz", "talla", "color"}));
    }

    for (const std::string table : {"pro2", "cli2"}) {
      const Rows rows = select(table, "codigo, riesgo_pf, riesgo_f, riesgo_ef, riesgo_t");
      read_counters(table, rows, {"codigo"}, {"riesgo_pf", "riesgo_f", "riesgo_ef", "riesgo_t"});
    }
  }

  // `more` must name at least one column, since the list would otherwise end in a comma.
  RowsByKey read_headers(const Kind& kind, std::string_view more) {
    const Rows rows =
        select(kind.header,
               fmt::format("serie, numero, fecha, en_euro, total, {0}, {1}1, {1}2, {1}3, {1}4, {2}",
                           kind.party, kind.sums, more));
    RowsByKey headers = by_key(rows, {"serie", "numero"});
    if (headers.size() != rows.size()) faults.push_back(kind.header + " holds a number twice");
    return headers;
  }

  /// Checks rule 1, and answers each line with its header.
  std::vector<std::pair<Row, Row>> read_lines(const Kind& kind, const RowsByKey& headers,
                                              std::string_view more) {
    std::vector<std::pair<Row, Row>> lines;
    std::map<std::string, std::array<Decimal, 4>> sums;
    for (const Row& line :
         select(kind.lines,
                fmt::format("serie, numero, raiz, talla, color, {}, {}", kind.line_total, more))) {
      const std::string key = line.key({"serie", "numero"});
      const Row* header = find(headers, key);
      if (!header) {
        faults.push_back(fmt::format("{} {} has no header", kind.lines, key));
        continue;
      }
      const Row* article = find(articles_, line.key({"raiz", "talla", "color"}));
      const Int bracket = article ? article->get<Int>("tipo_iva") : 1;
      // Bracket 2 adds to index 1, which is compared with the header's second sum. A bracket
      // outside 1 to 4, or an article not on file, counts in the first.
      sums[key][bracket < 1 || bracket > 4 ? 0 : bracket - 1] += line.number(kind.line_total);
      lines.emplace_back(*header, line);
    }
    // Goes through the headers rather than the sums, so a header without lines is checked too: its
    // four sums must then be 0.
    for (const auto& [key, header] : headers) {
      add(documents, fmt::format("{}.total {}", kind.header, key), header.number("total"));
      for (std::size_t k = 0; k < 4; ++k) {
        const std::string column = kind.sums + std::to_string(k + 1);
        const std::string name = fmt::format("{}.{} {}", kind.header, column, key);
        add(documents, name, header.number(column));
        expect(name, header.number(column), sums[key][k]);
      }
    }
    return lines;
  }

  static Decimal posted_value(const Row& line) { return line.number("up") * line.number("uc"); }

  // The currency comes from the header, as the lines are read without `en_euro`. Services hold no
  // stock and are passed over.
  void imply_stock(const Row& header, const Row& line) {
    const std::string article = line.key({"uar", "uat", "uac"});
    if (is_service(article)) return;
    add(implied, "exist.stock " + article + "|" + line.text("ua"), line.number("uc"));
    add(implied, "arti2.e_vidau " + article, line.number("uc"));
    add(implied, "arti2.e_vidap " + article, in_books(header, posted_value(line)));
  }

  void imply_served(const Row& header, const Row& line, const std::string& article,
                    const std::string& almacen, const Decimal& cantidad) {
    const std::string order_line = header.key({"serie", "pedido"}) + "|" + line.text("lineaped");
    if (!orders_.contains(order_line)) return;
    add(implied, "lineacom.servido " + order_line, cantidad);
    if (!is_service(article))
      add(implied, "exist.stock_pedi " + article + "|" + almacen, -cantidad);
  }

  /// `row` names the party in the column `party` and tells the currency of the amount.
  void imply_risk(const std::string& table, std::string_view bucket, const Row& row,
                  std::string_view party, const Decimal& amount) {
    std::string holder = row.key({party});
    const Row* client = table == "cli2" ? find(clients_, holder) : nullptr;
    // Such a client's risk is carried by the client in `madre`. The step is taken once: that
    // client's own `madre` is not followed.
    if (client && client->get<Int>("tipomad") > 2) holder = client->key({"madre"});
    add(implied, fmt::format("{}.{} {}", table, bucket, holder), in_books(row, amount));
    // The total takes every amount that a bucket takes, so a move between two buckets cancels out
    // here.
    add(implied, fmt::format("{}.riesgo_t {}", table, holder), in_books(row, amount));
  }

  void audit_notes() {
    const Kind kind = delivery_notes();
    const RowsByKey notes = read_headers(kind, "pedido, factura");
    for (const auto& [key, note] : notes) {
      // An invoiced note is left out because its debt counts through the invoice's total in
      // `riesgo_f`.
      if (note.get<Int>("factura") != 0) continue;
      imply_risk("pro2", "riesgo_pf", note, kind.party, note.number("total"));
    }
    for (const auto& [note, line] :
         read_lines(kind, notes, "cantidad, almacen, lineaped, uc, up, ua, uar, uat, uac")) {
      imply_stock(note, line);
      // A note serves its order when the line is saved, not when it is posted.
      imply_served(note, line, line.key({"raiz", "talla", "color"}), line.text("almacen"),
                   line.number("cantidad"));
    }
  }

  void audit_purchases() {
    const Kind kind = supplier_invoices();
    for (const auto& [invoice, line] : read_lines(kind, read_headers(kind, "pedido, albaran"),
                                                  "lineaped, uc, up, ua, uar, uat, uac")) {
      const std::string article = line.key({"uar", "uat", "uac"});
      const Date fecha = invoice.get<Date>("fecha");
      const std::string month = fmt::format("{}|{}|{}|{}", article, invoice.text(kind.party),
                                            fecha.year(), fecha.month());
      add(implied, "acump.entrada_u " + month, line.number("uc"));
      add(implied, "acump.entrada_p " + month, in_books(invoice, posted_value(line)));
      // An invoice that names a delivery note moves no stock, since the note's own lines have
      // already implied it.
      if (invoice.get<Int>("albaran") == 0) imply_stock(invoice, line);
      imply_served(invoice, line, article, line.text("ua"), line.number("uc"));
    }
    // Called for its checks and its `documents` figures; the lines returned are not used, so
    // client invoices imply no stock here.
    read_lines(client_invoices(), read_headers(client_invoices(), "pagado"), "cantidad");
  }

  void audit_debts(const Kind& kind) {
    const RowsByKey invoices = read_headers(kind, "pagado");
    Figures due;
    Figures paid;
    // Adds one bill or payment to its invoice's sum, in the invoice's currency. Each row is
    // rounded before it is added, to 2 decimals in euros and to none otherwise: 10 euros paid on
    // an invoice not in euros count as 1664, not 1663.86.
    const auto count = [&](Figures& sums, const std::string& table, const Row& row,
                           std::string_view number, std::string_view amount) {
      const std::string key = row.key({"serie", number});
      add(documents, fmt::format("{}.{} {}|{}", table, amount, key, row.text("dias")),
          row.number(amount));
      const Row* invoice = find(invoices, key);
      if (!invoice) return faults.push_back(fmt::format("{} {} has no invoice", table, key));
      const bool euros = invoice->get<bool>("en_euro");
      const Decimal own = exchange(row.number(amount), row.get<bool>("en_euro"), euros);
      add(sums, key, own.round(euros ? 2 : 0));
    };

    // An invoice's bills and payments move its risk as one sum in each bucket, in its currency.
    struct Moved {
      const Row* row;
      std::string_view party;
      Decimal amount;
    };
    std::map<std::string, Moved> moved;
    const auto move = [&](const Row& row, std::string_view number, std::string_view party,
                          std::string_view bucket, const Decimal& amount) {
      // The bucket comes first and ends at the first space, where the loop over `moved` cuts it
      // off again. The currency is part of the key so that unlike amounts are never summed.
      const std::string key = fmt::format("{} {}|{}|{}", bucket, row.key({"serie", number}),
                                          row.key({party}), row.text("en_euro"));
      // Keeps a pointer to the first row of the group, so `lines` and `payments` must outlive the
      // loop that reads `moved`.
      moved.try_emplace(key, Moved{&row, party}).first->second.amount += amount;
    };

    std::set<std::string> bills;
    const Rows lines =
        select(kind.due_dates, "serie, numero, dias, importe, recibido, cli_auto, en_euro");
    for (const Row& line : lines) {
      count(due, kind.due_dates, line, "numero", "importe");
      if (line.text("recibido") != "S") continue;
      bills.insert(line.key({"serie", "numero", "dias"}));
      // A received bill shifts its amount from `riesgo_f` to `riesgo_ef`. For an invoice of 100
      // with a received bill of 60 the buckets hold 40 and 60; paying that bill brings the second
      // to 0 and the total to 40.
      move(line, "numero", "cli_auto", "riesgo_f", -line.number("importe"));
      move(line, "numero", "cli_auto", "riesgo_ef", line.number("importe"));
    }
    const Rows payments =
        select(kind.payments, "serie, factura, dias, importe_c, cliente, en_euro");
    for (const Row& payment : payments) {
      count(paid, kind.payments, payment, "factura", "importe_c");
      // Needs the complete set of received bills, so the due dates are read before the payments.
      const bool of_bill = bills.contains(payment.key({"serie", "factura", "dias"}));
      move(payment, "factura", "cliente", of_bill ? "riesgo_ef" : "riesgo_f",
           -payment.number("importe_c"));
    }
    for (const auto& [key, sum] : moved) {
      imply_risk(kind.risk, std::string_view(key).substr(0, key.find(' ')), *sum.row, sum.party,
                 sum.amount);
    }
    for (const auto& [key, invoice] : invoices) {
      imply_risk(kind.risk, "riesgo_f", invoice, kind.party, invoice.number("total"));
      const std::string pagado = fmt::format("{}.pagado {}", kind.header, key);
      add(documents, pagado, invoice.number("pagado"));
      // The exemption skips only the two checks below; the invoice's risk and its `pagado` figure
      // are already recorded.
      if (exempt_.instalments.contains({invoice.text("serie"), invoice.get<Int>("numero")}))
        continue;
      expect(fmt::format("the sum of {} {}", kind.due_dates, key), figure(due, key),
             invoice.number("total"));
      expect(pagado, invoice.number("pagado"), figure(paid, key));
    }
  }

  Database& db_;
  // Held by reference, so the caller's object must outlive the audit.
  const Exemptions& exempt_;
  // A list, because rows point at its elements and those must stay in place as more results are
  // added. It stands before the tables below, whose initialisers call `select` and so need it and
  // `db_` ready.
  std::list<sql::Result> results_;
  const RowsByKey companies_ = by_key(select("empresa", "defecto"), {});
  const RowsByKey articles_ = by_key(select("articulo", "raiz, talla, color, tipo_iva, servicio"),
                                     {"raiz", "talla", "color"});
  const RowsByKey clients_ = by_key(select("clientes", "codigo, madre, tipomad"), {"codigo"});
  const Rows order_lines_ = select("lineacom", "serie, numero, linea, servido");
  // Built from `order_lines_`, so it must be declared after it.
  const RowsByKey orders_ = by_key(order_lines_, {"serie", "numero", "linea"});
};

}  // namespace

void BooksChecker::accept_opening_balances() {
  const Exemptions none;
  const Audit audit(db_, none);
  // With 50 units in stock and no document behind them, 50 becomes the opening balance. Faults
  // within the documents are not absorbed, and a second call replaces the first balance.
  opening_ = minus(audit.stored, audit.implied);
}

std::vector<std::string> BooksChecker::violations(const Exemptions& exempt) const {
  Audit audit(db_, exempt);
  // With 50 units at opening, 20 implied by documents and 65 stored, the excess is -5 and the text
  // reads "is 65, not 70". A figure that is implied but not stored is reported as 0.
  for (const auto& [name, excess] : minus(minus(audit.stored, audit.implied), opening_)) {
    if (audit.unchecked.contains(name)) continue;
    const Decimal is = figure(audit.stored, name);
    audit.faults.push_back(
        fmt::format("{} is {}, not {}", name, is.to_string(), (is - excess).to_string()));
  }
  return audit.faults;
}

Figures BooksChecker::figures() const {
  const Exemptions none;
  Audit audit(db_, none);
  // `merge` would skip a name already present, but the document tables and the accumulator tables
  // are different ones, so no names collide.
  audit.stored.merge(audit.documents);
  return audit.stored;
}

}  // namespace compras::test
