#pragma once

#include <vector>

#include "formsdv/controls/field.h"

namespace compras::forms {

struct ListItem {
  std::string text;  ///< In a list box, a tab begins a second column.
  Value value;       ///< NULL stands for the text.
};

/// A choice among items, whose value is the chosen item's. A change is stored at once.
class Choice : public Field {
 public:
  const std::vector<ListItem>& items() const { return items_; }

  /// Keeps the value when an item has it. Else an unbound list chooses its first item.
  void set_items(std::vector<ListItem> items);

  /// The chosen item's position, from 0; nothing when none is chosen.
  virtual std::optional<std::size_t> chosen() const = 0;

  /// The chosen item's text; "" when none is chosen.
  std::string text() const;

 protected:
  using Field::Field;

  virtual void show_items() = 0;
  virtual void show_chosen(std::optional<std::size_t> position) = 0;

 private:
  std::optional<std::size_t> position_of(const Value& value) const;
  std::optional<Value> typed() const override;
  void show_value() override;

  std::vector<ListItem> items_;
};

class ListBox : public Choice {
 public:
  explicit ListBox(const Place& place, std::string ctrlsource = {});
  ~ListBox() override;

  std::optional<std::size_t> chosen() const override;

  std::function<void()> on_double_click;

 private:
  void show_items() override;
  void show_chosen(std::optional<std::size_t> position) override;
};

class ComboBox : public Choice {
 public:
  explicit ComboBox(const Place& place, std::string ctrlsource = {});

  std::optional<std::size_t> chosen() const override;

 private:
  void show_items() override;
  void show_chosen(std::optional<std::size_t> position) override;
};

}  // namespace compras::forms
