/*
 * Wraps each kind of window part in an `Item`, so that different kinds can sit in one list and
 * nest. An item holds a shared pointer to a constant node; copying an item, even a whole column,
 * shares that node instead of duplicating its contents. Every constructor here sets the node,
 * which `Item::node` relies on. The functions at the end compose ready-made parts from these
 * kinds.
 */
#include "platform/ui/items.h"

#include "platform/values/text.h"

namespace compras::ui {
namespace {

template <typename Kind>
std::shared_ptr<const Item::Node> node_of(Kind kind) {
  return std::make_shared<const Item::Node>(Item::Node{std::move(kind)});
}

}  // namespace

Item::Item() : Item(Label{}) {}
// A bare literal needs this overload: reaching `Item` through `std::string` would take two
// user-defined conversions, and the language applies only one implicitly.
Item::Item(const char* label) : Item(Label{label}) {}
Item::Item(std::string label) : Item(Label{std::move(label)}) {}
Item::Item(Field field) : node_(node_of(std::move(field))) {}
Item::Item(Output output) : node_(node_of(std::move(output))) {}
Item::Item(Options options) : node_(node_of(std::move(options))) {}
Item::Item(Trigger trigger) : node_(node_of(std::move(trigger))) {}
Item::Item(Button button) : node_(node_of(std::move(button))) {}
Item::Item(Indicator indicator) : node_(node_of(std::move(indicator))) {}
Item::Item(List list) : node_(node_of(std::move(list))) {}
Item::Item(Label label) : node_(node_of(std::move(label))) {}
Item::Item(Stretch stretch) : node_(node_of(stretch)) {}
Item::Item(Separator separator) : node_(node_of(separator)) {}
Item::Item(Column column) : node_(node_of(std::move(column))) {}
Item::Item(Row row) : node_(node_of(std::move(row))) {}
Item::Item(Grid grid) : node_(node_of(std::move(grid))) {}
Item::Item(Group group) : node_(node_of(std::move(group))) {}
Item::Item(Span span) : node_(node_of(std::move(span))) {}

std::string access_key(std::string_view caption) {
  // Searching for the mark skips whatever stands before it: "\?\<Cancelar" gives "C".
  const std::size_t mark = caption.find("\\<");
  return mark == caption.npos ? "" : upper(left(caption.substr(mark + 2), 1));
}

Item captioned(Text caption, Item item) {
  return Column{Label{.text = std::move(caption), .style = Label::Style::note}, std::move(item)};
}

Button ok_button(Text status) {
  return {.name = "ok",
          .caption = "\\<Aceptar",
          .picture = "ok.bmp",
          .status = std::move(status),
          .closes = true};
}

// `edit_memo` compares the ending with the name "cancel", so the two must change together.
Button cancel_button() {
  return {
      .name = "cancel", .caption = "\\?\\<Cancelar", .picture = "dialog-cancel", .closes = true};
}

// These buttons have no caption, so the toolbar shows only their pictures. `can_list` governs the
// list button alone; the other two keep the default, enabled.
Items program_toolbar(Action list, Flag can_list, Action help) {
  return {Button{.name = "salir",
                 .picture = "salir97.bmp",
                 .status = "PULSE ESTE BOTON PARA SALIR DEL PROGRAMA",
                 .closes = true},
          Button{.name = "lista",
                 .picture = "lista97.bmp",
                 .status = "PULSE ESTE BOTON PARA SELECCIONAR UN CÓDIGO",
                 .action = std::move(list),
                 .enabled = std::move(can_list)},
          Button{.name = "ayuda",
                 .picture = "help97.bmp",
                 .status = "PULSE ESTE BOTON PARA OBTENER AYUDA",
                 .action = std::move(help)}};
}

}  // namespace compras::ui
