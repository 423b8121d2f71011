#pragma once

#include <initializer_list>

#include "formsdv/base/message_box.h"
#include "formsdv/designer/object_rows.h"

namespace compras::forms {

/// A form in edit mode, and the table in which its changes are kept.
struct Design {
  Form& form;
  std::filesystem::path table;
  EditMode mode;

  /// The table as it is now; nothing when it is damaged.
  std::optional<Customisation> dbfset() const { return Customisation::read(table); }

  /// Changes the table, unless it is damaged.
  void change(const std::function<void(Customisation&)>& edit) const;

  /// Stores what `copy` takes from `live`: in the object's row, or as part of its first one.
  void record(const ObjectRow& live,
              const std::function<void(ObjectRow& row, const ObjectRow& live)>& copy) const;

  /// Stores one property of `live`.
  template <typename T>
  void record(const ObjectRow& live, T ObjectRow::*property) const {
    record(live,
           [property](ObjectRow& row, const ObjectRow& from) { row.*property = from.*property; });
  }

  void say(std::string_view text, Icon icon) const { message_box(form.app, text, "Diseño", icon); }
  void say_cancelled() const;

  /// Whether the object is of one of the kinds that an action accepts; if not, says so.
  bool accepts(
      const Control& object, std::initializer_list<Kind> kinds,
      std::string_view refusal = "No se puede modificar esta Propiedad en este Objeto") const;
};

/// What was right-clicked, and where within it.
struct Clicked {
  Control& object;
  int x = 0;
  int y = 0;
};

}  // namespace compras::forms
