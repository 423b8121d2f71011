#pragma once

#include <optional>
#include <string_view>

#include "costing/line.h"

namespace compras {

/// What one kind of supplier document does to the books beyond its goods. It has no state and no
/// windows. Every header and line that it is given is a stored one, never one that is being typed.
class DocumentRules {
 public:
  struct Description {
    DocumentKind kind;
    std::string_view revaluing;           ///< Shown while the lines take a new exchange rate.
    std::string_view header_not_deleted;  ///< When the server refuses.
    std::string_view line_not_deleted;
  };

  explicit DocumentRules(Description description) : about(description) {}
  virtual ~DocumentRules() = default;

  const Description about;

  // Postings. They run where the books are: here in local mode, else in the server's recompute.

  /// The header's part in the supplier's risk, going in and coming out.
  virtual void imputa(Session& s, const Header& header) const = 0;
  virtual void desimputa(Session& s, const Header& header) const = 0;

  /// What a line posts as soon as it is saved, going in and coming out. `before` is what it
  /// replaces.
  virtual void l_imputa(Session&, const Header&, const Line&, const std::optional<Line>&) const {}
  virtual void l_desimputa(Session&, const Header&, const Line&) const {}

  /// Whether a change of the header cannot wait for the next re-post.
  virtual bool reposts_at_once(const Header& before, const Header& after) const = 0;

  /// Steps of a re-post: a line's goods have been taken out, or put in, and all of them are in.
  virtual void goods_taken_out(Session&, const Header&, const Line&) const {}
  virtual void goods_put_in(Session&, const Header&, const Line&) const {}
  virtual void reposted(Session&, const Header& /*before*/, Cursor& /*header*/) const {}

  /// The document is gone, and its lines and risk have been taken out.
  virtual void deleted(Session&, const Header&) const {}

  // These run beside the user in every storage mode. When they answer false they have said why.

  /// Whether the document's debt, if it has one, may be undone: to delete it or to convert it.
  virtual bool ok_borrar(Session&, const Header&) const { return true; }

  /// A line is being deleted, or is getting another article: gives back what hangs from it.
  virtual bool release_line(Session&, const Header&, const Line&) const { return true; }
};

}  // namespace compras
