#include "suite/master_files.h"

#include <gmock/gmock.h>

#include "formsdv/app.h"
#include "formsdv/data/toolbars.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "support/books.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::Contains;

struct MasterFiles : testing::Test {
  MasterFiles() {
    s.desktop = &stage.desktop;
    s.programs = &programs;
    add_master_file_programs(programs, app);
  }
  ~MasterFiles() override {
    app.toolbars.reset();
    s.desktop = nullptr;
  }

  Messages open(const std::string& program, const Values& arguments, const std::string& keys) {
    return stage.play(keys, [&] { programs.find(program)->run(s, arguments); });
  }

  Books books;
  Session& s = books.s;
  Stage stage;
  Programs programs;
  forms::App app{s};
};

TEST_F(MasterFiles, ANewSupplierIsSavedAndFoundAgainByItsCode) {
  const Messages said = open("PROVEEDO", {}, "ZZNEW{TAB}Nuevo proveedor{TAB}{F2}{ENTER}{ESC}");
  EXPECT_THAT(said, Contains("¿Salvar este registro?"));
  ASSERT_TRUE(s.cursor(proveedo).find(proveedo.empresa == "0001" && proveedo.codigo == "ZZNEW"));
  EXPECT_EQ(s.cursor(proveedo)[proveedo.nombre], "Nuevo proveedor");

  open("PROVEEDO", {"ZZNEW"}, "{ESC}");
}

TEST_F(MasterFiles, ASupplierThatDocumentsUseIsNotDeleted) {
  books.db.insert(entrada, {entrada.empresa = "0001", entrada.serie = "A", entrada.numero = 1,
                            entrada.proveedo = "P1"});
  const Messages said = open("PROVEEDO", {"P1"}, "{CTRL+F2}{LEFT}{ENTER}{ENTER}{ESC}");
  EXPECT_THAT(said, Contains("No se puede borrar: hay documentos que lo usan"));
  EXPECT_TRUE(s.cursor(proveedo).find(proveedo.empresa == "0001" && proveedo.codigo == "P1"));
}

TEST_F(MasterFiles, APaymentMethodIsSavedWithItsInstalments) {
  open("FPAGO", {},
       "ZP{TAB}Treinta días{TAB}{F2}{ENTER}Único plazo{TAB}100{TAB}30{TAB}{F2}{ENTER}{ESC}");
  EXPECT_TRUE(s.cursor(fpago).find(fpago.empresa == "0001" && fpago.numero == "ZP"));
  ASSERT_TRUE(s.cursor(linpago).find(linpago.empresa == "0001" && linpago.numero == "ZP"));
  EXPECT_EQ(s.cursor(linpago)[linpago.dias], 30);
  EXPECT_EQ(s.cursor(linpago)[linpago.linea], 1);
}

}  // namespace
}  // namespace compras::test
