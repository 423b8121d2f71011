#pragma once

#include <gmock/gmock.h>

#include "formsdv/app.h"
#include "formsdv/base/form.h"
#include "formsdv/data/toolbars.h"
#include "formsdv/designer/customisation.h"
#include "formsdv/designer/designer_program.h"
#include "formsdv/designer/object_rows.h"
#include "schema/administration.h"
#include "suite/master_files.h"
#include "support/books.h"
#include "support/stage.h"

namespace compras::test {

/// A row for an object of the supplier form, with the usual font.
inline forms::ObjectRow row(std::string name, std::string class_name, std::string jerarquia) {
  return {.name = std::move(name),
          .class_name = std::move(class_name),
          .bounds = {16, 16, 200, 24},
          .font = {"Noto Sans", 10, false, false},
          .jerarquia = std::move(jerarquia)};
}

/// The supplier form, its designer, and the users who see it.
struct SupplierDesign : testing::Test {
  SupplierDesign() {
    s.desktop = &stage.desktop;
    s.programs = &programs;
    add_master_file_programs(programs, app);
    forms::add_designer_programs(programs, app);
    books.db.insert(schema::usuario,
                    {schema::usuario.usuario = "OTR", schema::usuario.nombre = "Otra"});
  }
  ~SupplierDesign() override {
    app.toolbars.reset();
    s.desktop = nullptr;
  }

  /// Designs the supplier form: the user's own table, or the default one of everybody.
  Messages design(const std::string& keys, forms::Owner owner = forms::Owner::user) {
    const std::string choose = owner == forms::Owner::user ? "{ENTER}" : "{DOWN}{ENTER}";
    return stage.play(choose + keys, [&] { programs.find("DISENO")->run(s, {}); });
  }
  /// The same, where the steps choose the table themselves.
  Messages design(std::initializer_list<Stage::Step> steps) {
    return stage.play(steps, [&] { programs.find("DISENO")->run(s, {}); });
  }

  /// Opens the supplier form as `user` would, on supplier P1.
  Messages open(std::initializer_list<Stage::Step> steps, const std::string& user = "ADM") {
    s.usuario_actual = user;
    const Messages said = stage.play(steps, [&] { programs.find("PROVEEDO")->run(s, {"P1"}); });
    s.usuario_actual = "ADM";
    return said;
  }

  forms::Form& form() const { return *app.active_form(); }
  forms::Control& live(const std::string& name) const {
    forms::Control* control = form().find(name);
    if (!control) throw std::runtime_error("no hay " + name);
    return *control;
  }
  /// The object with that caption; null when there is none.
  forms::Control* captioned(const std::string& caption) const {
    for (forms::Control* control : form().descendants()) {
      if (control->caption() == caption) return control;
    }
    return nullptr;
  }

  std::filesystem::path table(const std::string& folder = "ADM") const {
    return s.data_folder / "personal" / "pantalla" / folder / "FRMPROVEEDO.DBF";
  }
  forms::Customisation stored(const std::string& folder = "ADM") const {
    return forms::Customisation::read(table(folder), "frmproveedo").value();
  }
  /// Keeps a table of these rows, as a designer would have left it.
  void keep(std::vector<forms::ObjectRow> rows, const std::string& folder = "ADM") const {
    std::filesystem::create_directories(table(folder).parent_path());
    forms::Customisation{std::move(rows)}.write(table(folder));
  }

  Books books;
  Session& s = books.s;
  Stage stage;
  Programs programs;
  forms::App app{s};
};

}  // namespace compras::test
