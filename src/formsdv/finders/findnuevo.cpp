/*
 * Asks for up to a few search keys and shows the rows that a `SearchRunner` finds from them.
 * `create` gives null when there is no such search. The key boxes must exist before `rebusca`,
 * which reads them all. Accepting keeps the row in `chosen_`, and `unload` hands it back to the
 * caller's cursor if there is one.
 */
#include "formsdv/finders/findnuevo.h"

#include <QKeyEvent>

#include "formsdv/finders/search_runner.h"

namespace compras::forms {

std::unique_ptr<FindNuevo> FindNuevo::create(App& app, const Arguments& arguments) {
  std::optional<Search> search = find_search(app, arguments.tcAliasIda);
  if (!search) return nullptr;
  return std::unique_ptr<FindNuevo>(new FindNuevo(app, arguments, std::move(*search)));
}

FindNuevo::FindNuevo(App& app, const Arguments& arguments, Search search)
    : Finder(app, "findnuevo", "myGrid", 55),
      cFiltroOpcional(arguments.tcFiltroOpcional),
      runner_(std::make_unique<SearchRunner>(app, std::move(search))),
      vuelta_(arguments.tcAliasVuelta) {
  set_caption("Seleccione el registro");
  add_key_boxes(arguments.tuCampo);
  for (const auto& [column, title, characters] : runner_->search().camposgrid) {
    add_column(*column, title, characters);
  }
  rebusca();
  const Values* first = grid.current();
  // In server mode the first row may not match the first key. No row is then current, so accepting
  // at once does not choose an unrelated record.
  if (s.server_mode() && first && !runner_->matches(*first, keys().front())) {
    grid.set_current_row(std::nullopt);
  }
}

// Defined here, where `SearchRunner` is a complete type, as deleting it requires.
FindNuevo::~FindNuevo() = default;

void FindNuevo::add_key_boxes(const Values& keys) {
  // There is one box even without keys, and keys beyond `kMostKeys` get none. Two keys give a
  // pitch of 340, with boxes 320 wide at 15 and 355.
  const int count = std::clamp<int>(std::ssize(keys), 1, Search::kMostKeys);
  const int pitch = (kWidth - 40) / count;
  for (int k = 0; k < count; ++k) {
    const std::string number = std::to_string(k + 1);
    add<Label>("Label" + number, {15 + k * pitch, 4, pitch - 20, 20}, runner_->search().titulo[k]);
    auto& box = add<TextBox>("txtCampo" + number, {15 + k * pitch, 25, pitch - 20});
    const Value key = keys.empty() ? std::string() : keys[k];
    // The type of the initial key decides: a number limits the box to ten digits, and a text
    // leaves it free.
    if (std::holds_alternative<Int>(key) || std::holds_alternative<Decimal>(key)) {
      box.set_inputmask("9999999999");
    }
    box.set_format("T");
    box.set_value(key);
    // Searching again for the same keys would only move the rows from under the user's click.
    box.on_valid = [this, &box] {
      if (box.changed()) rebusca();
      return true;
    };
    txtCampo.push_back(&box);
  }
}

Values FindNuevo::keys() const {
  Values values;
  for (const TextBox* box : txtCampo) values.push_back(box->value());
  return values;
}

void FindNuevo::rebusca() { grid.set_rows(runner_->rows_from(keys())); }

bool FindNuevo::key_press(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  // Enter accepts from any control but `cmdCancel`, where it must not choose a row.
  if (is_enter(key) && active_control() != &cmdCancel) {
    accept();
    return true;
  }
  if (key.key() != Qt::Key_Down || active_control() == &grid) return false;
  // The box may refuse to be left, and the focus then stays in it. The key counts as used either
  // way.
  if (leave_active_control()) grid.set_focus();
  return true;
}

void FindNuevo::choose() {
  // Kept as a copy, because `unload` needs the row later.
  if (const Values* row = grid.current()) chosen_ = *row;
  uRetVal = runner_->result_of(grid.current());
}

void FindNuevo::unload() {
  // After a cancel `chosen_` is still empty, so the caller's cursor is not touched.
  if (chosen_ && vuelta_) runner_->hand_back(*vuelta_, *chosen_, as<std::string>(uRetVal));
}

}  // namespace compras::forms
