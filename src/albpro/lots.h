#pragma once

// Lots and serial numbers. `lotes` holds what each has received, and `linlote` one movement for
// each document line that put goods into it.

#include <optional>
#include <string>
#include <vector>

#include "context/session.h"

namespace compras::albpro {

/// The `tipo` of the movements of supplier delivery notes.
inline constexpr const char* kSupplierNote = "2";

/// The values of an article's `tipo_prod`.
inline constexpr Int kUntracked = 0;
inline constexpr Int kTrackedByLot = 1;

/// The document line that movements belong to.
struct LotOwner {
  std::string tipo;
  DocumentKey document;
  Int linea = 0;
};

/// A line whose goods are to be traced.
struct TracedLine {
  LotOwner owner;
  ArticleKey article;
  Decimal cantidad;
  Date fecha;
};

/// A lot or a serial number of an article, and what a line puts into it.
struct LotEntry {
  std::string serie;
  Int numero = 0;
  Date caducidad;
  Decimal cantidad;
};

/// The lots into which a line has put that article; nothing when the server does not answer.
std::optional<std::vector<LotEntry>> ok_lot_x(Session& s, const LotOwner& owner,
                                              const ArticleKey& article);

/// Takes a line's quantities out of their lots and deletes its movements, whatever their article.
/// A step of a `UserAction`.
[[nodiscard]] bool give_back_lots(Session& s, const LotOwner& owner);

/// Replaces a line's movements with these, all or none; says why when it cannot.
[[nodiscard]] bool guardar(Session& s, const TracedLine& line,
                           const std::vector<LotEntry>& entries);

}  // namespace compras::albpro
