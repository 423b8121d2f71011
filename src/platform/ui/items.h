#pragma once

// What windows are made of. A window is one nested expression that reads like the window:
//
//   ui::Column{
//       ui::Grid{
//           {"Largo:", ui::Field{.name = "largo", .value = line.largo, .picture = "9999.99"}},
//           {"Total:", ui::Output{.name = "total", .value = line.total, .picture = "9999.99"}},
//       },
//       ui::Row{ui::Stretch{}, ui::ok_button()},
//   }
//
// `name` is how rules, the tab order and key scripts know an item; `status` is shown on the status
// line while it has the focus, and as its tooltip. In a caption "\<" marks the access key.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/list.h"
#include "platform/ui/live.h"

namespace compras::ui {

/// A variable that the user edits; a logical one is a check box.
struct Field {
  std::string name;
  Variable value;
  Picture picture{};
  Text status{};
  Rule when{};   ///< Before the focus enters. False passes the field over.
  Rule valid{};  ///< Before the focus leaves, with the variable stored. False keeps it here.
  Flag enabled = true;
  int width = 0;          ///< Characters on screen; the picture's when 0.
  bool stretch = false;   ///< Takes the spare width of its row.
  bool password = false;  ///< Hides what is typed.
  int rows = 1;           ///< More make a memo region, in which Enter breaks the line.
  std::string caption{};  ///< Of a check box.
};

/// A display-only field. The focus never stops on it.
struct Output {
  std::string name;
  Shown value;
  Picture picture{};
  Text status{};
  int width = 0;
  bool stretch = false;
  bool strong = false;  ///< For the figure that matters most.
  int rows = 1;
};

/// One choice among a few. `value` counts from 1 and follows the choice at once.
struct Options {
  std::string name;
  Int& value;
  std::vector<std::string> captions;
  Text status{};
  Rule when{};
  Rule valid{};
  Flag enabled = true;
};

/// An invisible stop of the tab order: it runs when the user tabs forward past it.
struct Trigger {
  std::string name;
  Action action;
};

struct Button {
  std::string name{};
  std::string caption{};  ///< "\?" before it makes it the one that Escape presses.
  Text picture{};         ///< "ok.bmp". In a toolbar, a button without a caption shows only this.
  Text status{};
  Rule when{};
  Action action{};
  Flag enabled = true;
  bool closes = false;  ///< Ends the window after its action.
};

/// A picture that tells a state, lit or dimmed.
struct Indicator {
  std::string name{};
  Text picture;
  Text status{};
  Flag lit = true;
  int size = 16;  ///< In pixels.
};

/// A browse list. It is filled when the window opens, and again by `Window::reload`.
struct List {
  std::string name;
  std::vector<ListColumn> columns;
  ListSource source;
  Text status{};
  std::function<void(const ListRow&)> on_row{};     ///< The user has moved onto a row.
  std::function<void(const ListRow&)> on_choose{};  ///< Enter, a double click or a right click.
  int rows = 5;                                     ///< At least; it takes the spare height.
  bool tab_stop = true;
};

struct Label {
  enum class Style { plain, strong, heading, note };
  enum class Align { left, centre, right };

  Text text;
  Style style = Style::plain;
  Align align = Align::left;
  int wrap = 0;   ///< When not 0, the text is broken into lines of that many characters.
  int width = 0;  ///< At least, in characters.
};

/// The spare room of a row or a column.
struct Stretch {};

/// A dividing line in a toolbar, a row or a column.
struct Separator {};

struct Column;
struct Row;
struct Grid;
struct Group;
struct Span;

/// Any of the items of this file. A bare text is a label, and `{}` is an empty cell.
class Item {
 public:
  struct Node;

  Item();
  Item(const char* label);
  Item(std::string label);
  Item(Field field);
  Item(Output output);
  Item(Options options);
  Item(Trigger trigger);
  Item(Button button);
  Item(Indicator indicator);
  Item(List list);
  Item(Label label);
  Item(Stretch stretch);
  Item(Separator separator);
  Item(Column column);
  Item(Row row);
  Item(Grid grid);
  Item(Group group);
  Item(Span span);

  const Node& node() const { return *node_; }

 private:
  std::shared_ptr<const Node> node_;
};
using Items = std::vector<Item>;

struct Column {
  Column(std::initializer_list<Item> list = {}) : items(list) {}
  Items items;
};

/// Its items keep to the left unless one of them stretches.
struct Row {
  Row(std::initializer_list<Item> list = {}) : items(list) {}
  Items items;
};

/// Rows of cells whose columns line up.
struct Grid {
  Grid(std::initializer_list<Items> list = {}) : rows(list) {}
  std::vector<Items> rows;
};

/// A panel, with a title unless it is empty.
struct Group {
  std::string title;
  Item content;
};

/// A cell of a grid that takes several columns.
struct Span {
  int columns;
  Item content;
};

struct Item::Node {
  std::variant<Field, Output, Options, Trigger, Button, Indicator, List, Label, Stretch, Separator,
               Column, Row, Grid, Group, Span>
      kind;
};

/// The access key of a caption, in capitals; "" when it has none.
std::string access_key(std::string_view caption);

/// An item under its caption.
Item captioned(Text caption, Item item);

/// The button "Aceptar", named "ok", which ends the window.
Button ok_button(Text status = {});

/// The button "Cancelar", named "cancel", which ends the window and which Escape presses.
Button cancel_button();

/// The toolbar of a program's own window: "salir" ends it, "lista" runs `list` while `can_list`
/// says so, and "ayuda" runs `help`.
Items program_toolbar(Action list, Flag can_list, Action help);

}  // namespace compras::ui
