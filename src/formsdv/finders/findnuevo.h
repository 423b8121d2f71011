#pragma once

#include "formsdv/controls/text_box.h"
#include "formsdv/finders/finder.h"

namespace compras::forms {

struct Search;
class SearchRunner;

/// The finder that a row of `busc.cff` describes, over the local table or the server's: up to four
/// key boxes, and the rows from those keys on. `uRetVal` is the text that the row's `exp_vuelta`
/// gives for the chosen row, and false when cancelled.
class FindNuevo : public Finder {
 public:
  struct Arguments {
    std::string tcAliasIda;           ///< The search: "PROVEEDO".
    Cursor* tcAliasVuelta = nullptr;  ///< Left on the chosen row when the finder unloads.
    std::string tcFiltroOpcional;
    Values tuCampo;  ///< The starting values of the one to four key boxes.
  };

  /// Null, after saying so, when there is no such search.
  static std::unique_ptr<FindNuevo> create(App& app, const Arguments& arguments);
  ~FindNuevo() override;

  std::vector<TextBox*> txtCampo;
  std::string cFiltroOpcional;

  /// Searches again from the values of the key boxes.
  void rebusca();

 private:
  FindNuevo(App& app, const Arguments& arguments, Search search);

  bool key_press(const QKeyEvent& key) override;
  void unload() override;
  void add_key_boxes(const Values& keys);
  void choose() override;
  Values keys() const;

  std::unique_ptr<SearchRunner> runner_;
  Cursor* vuelta_;
  std::optional<Values> chosen_;
};

}  // namespace compras::forms
