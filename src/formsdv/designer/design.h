#pragma once

#include <initializer_list>

#include "formsdv/base/message_box.h"
#include "formsdv/designer/browse_window.h"
#include "formsdv/designer/object_rows.h"

namespace compras::forms {

/// A form in edit mode, and the table in which its changes are kept.
struct Design {
  Form& form;
  std::filesystem::path table;
  EditMode mode;

  /// The table as it is now; nothing when it cannot be used, which `why` then says.
  std::optional<Customisation> dbfset(std::string* why = nullptr) const {
    return Customisation::read(table, form.name(), why);
  }

  /// Changes the table. One that cannot be used is left as it is, and the user told: false.
  bool change(const std::function<void(Customisation&)>& edit) const;

  /// Whether the table can be changed; if not, says so.
  bool usable() const;

  /// Stores what `copy` takes from `live`: in the object's row, or as part of its first one.
  bool record(const ObjectRow& live,
              const std::function<void(ObjectRow& row, const ObjectRow& live)>& copy) const;

  /// Stores one property of `live`.
  template <typename T>
  bool record(const ObjectRow& live, T ObjectRow::*property) const {
    return record(live, [property](ObjectRow& row, const ObjectRow& from) {
      row.*property = from.*property;
    });
  }

  /// Whether the table can keep every character of a text that the user typed; if not, says which
  /// it lacks.
  bool holds(std::string_view text) const;

  /// Lets the user edit the rows in the browse window, and answers them as they are left there,
  /// less what they may not keep, which is put back after saying why: a data source that its
  /// field may not take, a row with characters that the table cannot hold.
  Customisation browse(const Customisation& before, Browsed browsed, int start) const;

  void say(std::string_view text, Icon icon) const { message_box(form.app, text, "Diseño", icon); }
  void say_cancelled() const;

  /// Whether the object is of one of the kinds that an action accepts; if not, says so.
  bool accepts(
      const Control& object, std::initializer_list<Kind> kinds,
      std::string_view refusal = "No se puede modificar esta Propiedad en este Objeto") const;
};

/// Names a table that cannot be used, and why.
std::string unusable_table(const std::filesystem::path& table, std::string_view why);

/// What was right-clicked, and where within it.
struct Clicked {
  Control& object;
  int x = 0;
  int y = 0;
};

}  // namespace compras::forms
