#pragma once

#include "formsdv/controls/container.h"
#include "formsdv/controls/lists.h"

namespace compras::forms {

/// Two lists, and buttons that move items from one to the other. It changes the two vectors as the
/// user does so.
class Mover : public Container {
 public:
  Mover(const Place& place, std::vector<std::string>& available, std::vector<std::string>& chosen);

 private:
  struct Side {
    std::vector<std::string>& items;
    ListBox& list;
  };

  void move_one(Side& from, Side& to);
  void move_all(Side& from, Side& to);
  void show_items();

  Side available_;
  Side chosen_;
};

}  // namespace compras::forms
