/*
 * Brings the books into line with a document whose rows have already been written. `post_change`
 * and `cambiar` each build a short-lived `Poster`, which finds the header and then works from the
 * stored rows. A change first stores new totals, then revalues the lines if the rate moved, then
 * swaps the header's postings, and only then posts lines and goods through one `Repost`. The order
 * matters, since each step reads what the earlier ones stored.
 */
#include "document/document_change.h"

#include "context/messages.h"
#include "costing/repost.h"
#include "costing/screen_totals.h"
#include "document/line_amounts.h"
#include "document/stored_document.h"
#include "posting/stored_totals.h"

namespace compras {
namespace {

/// The postings of one document, on cursors of their own.
class Poster {
 public:
  Poster(Session& s, const DocumentRules& rules, const DocumentKey& key)
      : s_(s),
        rules_(rules),
        key_(key),
        table_(line_table(rules.about.kind)),
        header_(s.cursor(header_table(rules.about.kind), "poster")),
        lines_(s.cursor(table_, "poster")) {
    header_.find(of_document(s, header_table(rules.about.kind), key));
  }

  bool post(const DocumentChange& change) {
    const std::optional<Header>& before = change.before;
    // No header means the document was deleted. If there was none before either, nothing was ever
    // posted and the call succeeds.
    if (header_.at_end()) {
      if (before) post_deletion(*before, change);
      return true;
    }
    // Comes before any posting, so a refusal leaves no posting half done.
    if (!store_totals()) return false;
    const Header after = read_header(header_);
    // Must precede the line postings, which read the revalued amounts back from the table.
    if (before && before->cambio != after.cambio) revalue_lines(after);

    if (before) rules_.desimputa(s_, *before);
    rules_.imputa(s_, after);

    // A new document has no earlier header, so it is compared with itself.
    const Header& posted_with = before ? *before : after;
    const bool reposting = change.repost || rules_.reposts_at_once(posted_with, after);
    Repost::run(s_, [&](Repost& books) {
      post_changed_lines(books, posted_with, after, change);
      if (reposting) move_goods(books, posted_with, after);
    });
    if (reposting) rules_.reposted(s_, posted_with, header_);
    return true;
  }

  void repost() {
    if (header_.at_end()) return;
    const Header header = read_header(header_);
    Repost::run(s_, [&](Repost& books) { move_goods(books, header, header); });
    rules_.reposted(s_, header, header_);
  }

 private:
  Condition its_lines() const { return of_document(s_, table_, key_); }

  void post_deletion(const Header& before, const DocumentChange& change) {
    Repost::run(s_, [&](Repost& books) { post_changed_lines(books, before, before, change); });
    rules_.desimputa(s_, before);
    rules_.deleted(s_, before);
  }

  // The sums come from the stored lines, never from a screen: articles change their VAT bracket,
  // and other users add lines.
  bool store_totals() {
    Header header = read_header(header_);
    const auto sums = supplier_line_sums(s_, table_, key_);
    if (!sums) return false;
    header.a_suma = *sums;
    if (!calcula2(s_, header)) return false;
    header_.update(edited_columns(header));
    return true;
  }

  // Writes only the prices and the total. What the line last posted stays in the row, so
  // `take_out` can still reverse it.
  void revalue_lines(const Header& header) {
    const Working notice(s_, rules_.about.revaluing);
    for (Cursor& row : lines_.scan(its_lines())) {
      Line line = read_line(row);
      apply_rate(line, header.cambio);
      row.update({table_.precio_sin = line.precio_sin, table_.precio = line.precio,
                  table_.total_l = line.total_l});
    }
  }

  void post_changed_lines(Repost& books, const Header& before, const Header& after,
                          const DocumentChange& change) {
    for (const auto& [linea, old_line] : change.lines) {
      if (old_line) rules_.l_desimputa(s_, before, *old_line);
      if (lines_.find(its_lines() && table_.linea == linea)) {
        rules_.l_imputa(s_, after, read_line(lines_), old_line);
      } else if (old_line) {
        take_out(books, before, *old_line);
      }
    }
  }

  void move_goods(Repost& books, const Header& before, const Header& after) {
    for (Cursor& row : lines_.scan(its_lines())) {
      const Line line = read_line(row);
      take_out(books, before, line);
      // Stores what was just put in, because the next re-post takes out exactly that. A line
      // posted with 10 units and since changed to 12 gives back 10 and enters 12.
      row.update(posted_columns(after.kind, books.put_in(after, line)));
      rules_.goods_put_in(s_, after, line);
    }
  }

  void take_out(Repost& books, const Header& header, const Line& line) {
    books.take_out(header, line.posted);
    rules_.goods_taken_out(s_, header, line);
  }

  Session& s_;
  const DocumentRules& rules_;
  const DocumentKey& key_;
  // Must stay declared before `lines_`, whose initialiser uses it.
  const schema::SupplierLine& table_;
  Cursor& header_;
  Cursor& lines_;
};

}  // namespace

bool post_change(Session& s, const DocumentRules& rules, const DocumentChange& change) {
  return Poster(s, rules, change.key).post(change);
}

void cambiar(Session& s, const DocumentRules& rules, const DocumentKey& key) {
  Poster(s, rules, key).repost();
}

}  // namespace compras
