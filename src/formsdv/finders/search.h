#pragma once

// The searches of `busc.cff`, a table file of the common folder with a row for each. Its
// `camposgrid` lists the grid's columns as "column,title,characters;", of which the last two may be
// left out. Its expressions read `cParametro1` to `cParametro4` and `ODVAPP`.

#include <array>

#include "formsdv/app.h"
#include "platform/tables/dbf/dbf_table.h"

namespace compras::forms {

inline constexpr std::string_view kSearchesFile = "busc.cff";

/// A row of the file, whose names have all been found among the real tables, columns and indexes.
struct Search {
  static constexpr std::size_t kMostKeys = 4;

  struct Shown {
    const AnyColumn* column;
    std::string title;
    int characters;
  };

  const Table* fich_ida;
  const Index* tagida;
  std::array<std::string, kMostKeys> titulo;
  ColumnList campo;  ///< What the key boxes are compared with on the server.
  std::string fempresa;
  std::string exp_ida;
  std::string exp_vuelta;
  std::string setkey;
  std::string tagvuelta;
  std::vector<Shown> camposgrid;

  /// The columns that each fetched row holds: all but pictures, sounds and memos that are not
  /// shown.
  ColumnList fetched;
};

/// The first search whose name begins so. When there is none, or it is unsound, the user is told.
/// An installation without the file is given the standard one.
std::optional<Search> find_search(App& app, std::string_view name);

/// The searches of the master tables.
DbfTable standard_searches();

}  // namespace compras::forms
