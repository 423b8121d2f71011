/*
 * Runs a window with one labelled field and an OK button; the edit reaches the caller through the
 * field itself.
 */
#include "document/field_dialog.h"

#include "platform/ui/window.h"

namespace compras {

void field_dialog(Session& s, std::string title, std::string label, ui::Field field) {
  ui::Window(*s.desktop)
      .run({.title = std::move(title),
            .body = ui::Column{ui::Row{std::move(label), std::move(field)},
                               ui::Row{ui::Stretch{}, ui::ok_button()}}});
}

}  // namespace compras
