#include "formsdv/designer/design.h"

#include <algorithm>

#include "platform/ui/desktop.h"

namespace compras::forms {

void Design::change(const std::function<void(Customisation&)>& edit) const {
  std::optional<Customisation> col_obj = dbfset();
  if (!col_obj) return;
  edit(*col_obj);
  col_obj->write(table);
}

void Design::record(const ObjectRow& live,
                    const std::function<void(ObjectRow& row, const ObjectRow& live)>& copy) const {
  change([&](Customisation& col_obj) {
    if (ObjectRow* row = col_obj.find(live.jerarquia)) {
      copy(*row, live);
    } else {
      col_obj.rows.push_back(live);
    }
  });
}

void Design::say_cancelled() const { form.s.desktop->wait_window("Cancelado"); }

bool Design::accepts(const Control& object, std::initializer_list<Kind> kinds,
                     std::string_view refusal) const {
  if (std::ranges::count(kinds, object.kind()) > 0) return true;
  say(refusal, Icon::stop);
  return false;
}

}  // namespace compras::forms
