/*
 * Moves strings between two vectors of the caller, shown as two lists with four buttons between
 * them. A move changes the vectors first and then refills both lists, so that a position in a list
 * is also the index in its vector. The vectors are held by reference and must outlive the control.
 */
#include "formsdv/controls/mover.h"

#include "formsdv/controls/button.h"

namespace compras::forms {
namespace {

constexpr int kGap = 64;

// Side 0 is the left list and 1 the right. A mover 464 wide gives lists of 200, at 0 and at 264.
Rect list_bounds(const Rect& mover, int side) {
  const int width = (mover.width - kGap) / 2;
  return {side * (width + kGap), 0, width, mover.height};
}

}  // namespace

Mover::Mover(const Place& place, std::vector<std::string>& available,
             std::vector<std::string>& chosen)
    : Container(place),
      available_{available, add<ListBox>("lstDisponibles", list_bounds(place.bounds, 0))},
      chosen_{chosen, add<ListBox>("lstElegidos", list_bounds(place.bounds, 1))} {
  // The buttons are 44 wide and start 10 past the left list; steps of 36 leave 8 between their
  // heights of 28.
  Rect at{available_.list.bounds().width + 10, place.bounds.height / 2 - 70, kGap - 20, 28};
  const auto add_button = [&](std::string name, std::string caption, std::function<void()> action) {
    add<Button>(std::move(name), at, std::move(caption)).on_click = std::move(action);
    at.top += 36;
  };
  available_.list.on_double_click = [this] { move_one(available_, chosen_); };
  chosen_.list.on_double_click = [this] { move_one(chosen_, available_); };
  // The button takes a copy of the handler, so the double click must be set before this.
  add_button("cmdPoner", ">", available_.list.on_double_click);
  add_button("cmdPonerTodos", ">>", [this] { move_all(available_, chosen_); });
  add_button("cmdQuitar", "<", chosen_.list.on_double_click);
  add_button("cmdQuitarTodos", "<<", [this] { move_all(chosen_, available_); });
  show_items();
}

void Mover::move_one(Side& from, Side& to) {
  const std::optional<std::size_t> position = from.list.chosen();
  // A button can be pressed with nothing chosen.
  if (!position) return;
  to.items.push_back(from.items[*position]);
  from.items.erase(from.items.begin() + static_cast<std::ptrdiff_t>(*position));
  show_items();
}

void Mover::move_all(Side& from, Side& to) {
  to.items.insert(to.items.end(), from.items.begin(), from.items.end());
  from.items.clear();
  show_items();
}

void Mover::show_items() {
  for (const Side* side : {&available_, &chosen_}) {
    std::vector<ListItem> items;
    for (const std::string& text : side->items) items.push_back({text});
    side->list.set_items(std::move(items));
  }
}

}  // namespace compras::forms
