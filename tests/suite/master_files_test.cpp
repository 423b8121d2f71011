#include "suite/master_files.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QAction>
#include <QImage>

#include <fstream>
#include <thread>

#include "formsdv/app.h"
#include "formsdv/data/business_layer.h"
#include "formsdv/data/toolbars.h"
#include "schema/administration.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "schema/stock.h"
#include "suite/listings.h"
#include "support/both_modes.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// The files on the sample company, locally and on a server.
struct MasterFiles : InBothModes {
  MasterFiles() {
    s.programs = &programs;
    add_master_file_programs(programs, app);
    add_listing_programs(programs, app);
  }
  ~MasterFiles() override {
    app.toolbars.reset();
    s.programs = nullptr;
  }

  Messages open(const std::string& program, const Values& arguments,
                std::initializer_list<Stage::Step> keys) {
    return stage.play(keys, [&] { programs.find(program)->run(s, arguments); });
  }

  /// The rows of the company, wherever its books are.
  std::vector<std::string> stored(const ColumnList& columns, const Condition& where) {
    const Condition of_company = compare(*columns.front().get().table().find_column("empresa"),
                                         Comparison::equal, s.empresa_actual);
    return rows_of(books(), columns, of_company && where);
  }

  /// Whether the local cache or the server holds such a row.
  bool anywhere(const Table& table, const Condition& where) {
    return s.db.exists(table, where) || books().exists(table, where);
  }

  Programs programs;
  forms::App app{s};
};

TEST_P(MasterFiles, ANewSupplierIsSavedFoundByItsCodeAndDeleted) {
  const Messages said =
      open("PROVEEDO", {}, {"ZZNEW{TAB}Nuevo proveedor{TAB}B1{TAB}{F2}{ENTER}{ESC}"});
  EXPECT_THAT(said, ElementsAre("¿Salvar este registro?"));
  EXPECT_THAT(stored({proveedo.nombre, proveedo.tipoiva}, proveedo.codigo == "ZZNEW"),
              ElementsAre("Nuevo proveedor|1"));

  // Typed again, its code shows it; the deletion asks first, its answer defaulting to no.
  open("PROVEEDO", {},
       {"ZZNEW{TAB}", [&] { EXPECT_EQ(stage.shown("txtnombre"), "Nuevo proveedor"); },
        "{CTRL+F2}{LEFT}{ENTER}{ESC}"});
  EXPECT_THAT(stored({proveedo.codigo}, proveedo.codigo == "ZZNEW"), IsEmpty());
}

// A picture is taken as the invoice screen takes one: from a regular file that holds one.
TEST_P(MasterFiles, ASuppliersPictureComesFromAFileThatHoldsOne) {
  const std::filesystem::path text = s.data_folder / "nota.png";
  const std::filesystem::path pipe = s.data_folder / "tubo.png";
  const std::filesystem::path good = s.data_folder / "logo.png";
  std::ofstream(text) << "no es una imagen";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  image.save(QString::fromStdString(good.native()));
  const auto picture = [&] {
    Cursor supplier(books(), proveedo);
    EXPECT_TRUE(supplier.find(proveedo.empresa == s.empresa_actual && proveedo.codigo == "P1"));
    return supplier[proveedo.foto].bytes.size();
  };
  const auto attach = [&](const std::filesystem::path& file) {
    return open("PROVEEDO", {}, {"P1{TAB}{CTRL+I}" + file.native() + "{ENTER}{ESC}"});
  };
  EXPECT_THAT(attach(text), Contains("El fichero no es una imagen"));
  EXPECT_THAT(attach(pipe), Contains(HasSubstr("no es un fichero")));
  EXPECT_EQ(picture(), 0U);
  attach(good);
  EXPECT_EQ(picture(), std::filesystem::file_size(good));
}

// F3 and the toolbar's listings button offer the listing of the table that the form edits.
TEST_P(MasterFiles, EachFileListsItsOwnTable) {
  for (const auto& [program, title] : {std::pair{"PROVEEDO", "Listado de proveedores"},
                                       std::pair{"ARTICULO", "Listado de artículos"},
                                       std::pair{"FPAGO", "Listado de formas de pago"}}) {
    SCOPED_TRACE(program);
    const auto listing_shown = [&, title] { EXPECT_EQ(stage.title(), title); };
    EXPECT_THAT(open(program, {},
                     {"{F3}", listing_shown, "{ESC}{CLICK tbrGral.Cmdbhgrl3}", listing_shown,
                      "{ESC}{ESC}"}),
                IsEmpty());
  }
}

// F1 opens the contents of the help on every form, and Alt+F1 the form's own topic.
TEST_P(MasterFiles, F1OpensTheHelpOnTheFormsAndListings) {
  const auto help_on = [&](std::string topic) -> Stage::Step {
    return [&, topic] {
      EXPECT_EQ(stage.title(), "Ayuda");
      EXPECT_THAT(stage.shown("tema"), testing::HasSubstr(topic));
    };
  };
  stage.desktop.add_help({"frmarticulo", "Artículos", "Cómo se da de alta un artículo"});
  for (const char* program : {"PROVEEDO", "ARTICULO", "FPAGO", "ENT_LIS", "ALBP_LIS"}) {
    SCOPED_TRACE(program);
    EXPECT_THAT(open(program, {}, {"{F1}", help_on("Manejo del teclado"), "{ESC}{ESC}"}),
                IsEmpty());
  }
  EXPECT_THAT(open("ARTICULO", {}, {"{ALT+F1}", help_on("Cómo se da de alta"), "{ESC}{ESC}"}),
              IsEmpty());
}

// What the documents read from a supplier, an article or a payment method is typed on its form.
TEST_P(MasterFiles, TheFormsEditWhatTheDocumentsRead) {
  open("PROVEEDO", {"P1"},
       {"{CLICK txtdto_c}{HOME}{SHIFT+END}5{TAB}2,5{TAB}3000{TAB}15{TAB}A{TAB}2{TAB}{DOWN}",
        "{F2}{ENTER}{ESC}"});
  EXPECT_THAT(stored({proveedo.dto_c, proveedo.dto_pp, proveedo.riesgo_l, proveedo.retencion,
                      proveedo.claveret, proveedo.tipoiva2, proveedo.idioma},
                     proveedo.codigo == "P1"),
              ElementsAre("5|2.5|3000|15|A|2|1"));

  open("ARTICULO", {},
       {"ZA{TAB}Tornillo{CLICK "
        "txtbarras}8412345678905{TAB}{DOWN}{TAB}{DOWN}{DOWN}{TAB}2027{TAB} {TAB} ",
        "{CLICK Medidas y divisa}{CLICK txtlargo}{HOME}{SHIFT+END}2{TAB}0,5{TAB}3{TAB}",
        "{CLICK Otro idioma}{CLICK edtdescrip_i}Hex screw M8{F2}{ENTER}{ESC}"});
  EXPECT_THAT(stored({articulo.barras, articulo.kit, articulo.tipo_prod, articulo.vigencia,
                      articulo.servicio, articulo.contador, articulo.largo, articulo.ancho,
                      articulo.alto, articulo.descrip_i},
                     articulo.raiz == "ZA"),
              ElementsAre("8412345678905|K|2|2027|1|1|2|0.5|3|Hex screw M8"));

  // A method paid at once into an account of its own.
  open("FPAGO", {},
       {"ZC{TAB}Contado{TAB}{F2}{ENTER}", "Al contado{TAB}100{TAB}{TAB}{TAB}{TAB}S{TAB}5700001",
        "{F2}{ENTER}",
        [&] { EXPECT_THAT(stage.rows("myGrid"), ElementsAre(testing::EndsWith("|S|5700001"))); },
        "{ESC}"});
  EXPECT_THAT(
      stored({linpago.porcentaje, linpago.cobrado, linpago.cuentacob}, linpago.numero == "ZC"),
      ElementsAre("100|S|5700001"));
}

// Every text shows whole, on every page of every file.
TEST_P(MasterFiles, NoTextIsClipped) {
  const auto whole = [&] { EXPECT_THAT(stage.clipped_items(), IsEmpty()); };
  open("PROVEEDO", {"P1"}, {whole, "{ESC}"});
  open("ARTICULO", {"A1"},
       {whole, "{CLICK Medidas y divisa}", whole, "{CLICK Otro idioma}", whole, "{ESC}"});
  open("FPAGO", {"3060"}, {whole, "{ESC}"});
}

// A supplier's payment method must be one of the company's: F4 lists them, a code typed that
// is none is refused where it is typed and again on saving, and the method's name shows beside it.
TEST_P(MasterFiles, ASuppliersPaymentMethodIsOneOfTheList) {
  const std::string unknown = "No existe la forma de pago ZZ. Pulse F4 para ver la lista.";
  EXPECT_THAT(
      open("PROVEEDO", {},
           {"ZZNEW{TAB}Nuevo proveedor{TAB}{CLICK txtpago}ZZ{TAB}",
            [&] { EXPECT_EQ(stage.focused(), "txtpago"); }, "{BACKSPACE}{BACKSPACE}{F4}",
            [&] { EXPECT_EQ(stage.title(), "SELECCIONE UNA FORMA DE PAGO"); }, "{DOWN}{ENTER}",
            [&] {
              EXPECT_EQ(stage.focused(), "txtpago");
              EXPECT_EQ(stage.shown("txtpago"), "3060");
              EXPECT_EQ(stage.shown("lbldescpago"), "RECIBOS A 30 Y 60 DÍAS");
            },
            "{F2}{ENTER}{ESC}"}),
      ElementsAre(unknown, "¿Salvar este registro?"));
  EXPECT_THAT(stored({proveedo.pago}, proveedo.codigo == "ZZNEW"), ElementsAre("3060"));

  EXPECT_THAT(open("PROVEEDO", {"ZZNEW"},
                   {"{CLICK txtpago}{HOME}{SHIFT+END}ZZ{F2}{ENTER}",
                    [&] { EXPECT_EQ(stage.shown("txtpago"), "ZZ"); }, "{ENTER}{ESC}"}),
              Contains("No existe la forma de pago ZZ"));
  EXPECT_THAT(stored({proveedo.pago}, proveedo.codigo == "ZZNEW"), ElementsAre("3060"));
}

TEST_P(MasterFiles, ASupplierOrArticleCurrencyIsOneOnFile) {
  EXPECT_THAT(open("PROVEEDO", {"P1"},
                   {"{CLICK txtdivisa}XYZ{TAB}", [&] { EXPECT_EQ(stage.focused(), "txtdivisa"); },
                    "{HOME}{SHIFT+END}USD{TAB}",
                    [&] { EXPECT_EQ(stage.shown("lbldescdivisa"), "DÓLAR ESTADOUNIDENSE"); },
                    "{F2}{ENTER}{ESC}"}),
              ElementsAre("No existe la divisa XYZ. Pulse F4 para ver la lista.",
                          "¿Salvar este registro?"));
  EXPECT_THAT(stored({proveedo.divisa}, proveedo.codigo == "P1"), ElementsAre("USD"));

  EXPECT_THAT(open("ARTICULO", {"A1"},
                   {"{CLICK Medidas y divisa}{CLICK txtdivisa}XYZ{F2}{ENTER}", "{ENTER}{ESC}"}),
              Contains("No existe la divisa XYZ"));
  EXPECT_THAT(stored({articulo.divisa}, articulo.raiz == "A1"), ElementsAre(""));
}

// A key typed over a stored row goes to the row of that key, or starts it, and a save that
// follows stores nothing: the row keeps its key under its documents.
TEST_P(MasterFiles, AStoredRowsKeyIsNeverChanged) {
  s.sys_talla = "Talla";
  add(entrada,
      {entrada.serie = "A", entrada.numero = 1, entrada.proveedo = "P1", entrada.pago = "30"});
  add(lineaent, {lineaent.serie = "A", lineaent.numero = 1, lineaent.raiz = "A1"});
  const auto suppliers = [&] {
    return stored({proveedo.codigo, proveedo.nombre}, proveedo.codigo != "");
  };
  const auto articles = [&] {
    return stored({articulo.raiz, articulo.talla, articulo.descrip}, articulo.raiz == "A1");
  };
  const auto own_codes = [&] {
    return stored({cod_art.raiz, cod_art.talla}, cod_art.codigo == "A1" && cod_art.tipo_cod == "C");
  };
  const std::vector<std::string> suppliers_before = suppliers();
  const std::vector<std::string> articles_before = articles();
  const std::vector<std::string> own_codes_before = own_codes();
  const std::vector<std::string> methods_before =
      stored({fpago.numero, fpago.descripcio}, fpago.numero != "");

  struct Case {
    const char* program;
    const char* keys;
    const char* field;  ///< Shows the typed key once it is left.
    const char* shown;
  };
  const Case cases[] = {
      {"PROVEEDO", "P1{ENTER}{CLICK txtcodigo}{CTRL+A}P9{F2}{ENTER}", "txtnombre", ""},
      {"PROVEEDO", "P1{ENTER}{CLICK txtcodigo}{CTRL+A}P2{F2}{ENTER}", "txtnombre",
       "ACEITES Y CONSERVAS MUÑOZ, S.L."},
      {"FPAGO", "30{ENTER}{CLICK txtnumero}{CTRL+A}31{F2}{ENTER}", "txtdescripcio", ""},
      {"ARTICULO", "A1{ENTER}XL{ENTER}", "txtdescrip", ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.keys);
    open(each.program, {},
         {each.keys, [&] { EXPECT_EQ(stage.shown(each.field), each.shown); }, "{ESC}"});
    EXPECT_EQ(suppliers(), suppliers_before);
    EXPECT_EQ(stored({fpago.numero, fpago.descripcio}, fpago.numero != ""), methods_before);
    EXPECT_EQ(articles(), articles_before);
  }
  EXPECT_THAT(stored({linpago.numero}, linpago.numero == "30"), ElementsAre("30"));

  // The article of the new size is a new one, with a search code of its own.
  open("ARTICULO", {}, {"A1{ENTER}XL{ENTER}Tornillo XL{F2}{ENTER}{ESC}"});
  EXPECT_THAT(articles(), ElementsAre(articles_before.front(), "A1|XL|Tornillo XL"));
  std::vector<std::string> own_codes_after = own_codes_before;
  own_codes_after.push_back("A1|XL");
  EXPECT_EQ(own_codes(), own_codes_after);
}

// Nor does the business layer store a header under another key than its own, whoever changed it.
TEST_P(MasterFiles, TheLayerKeepsAStoredHeadersKey) {
  forms::CapaGenerica layer(s, {.header = fpago, .key = {fpago.empresa, fpago.numero}});
  ASSERT_TRUE(layer.Encontrar_cabecera({s.empresa_actual, "30"}));
  layer.cabecera.set(fpago.numero, "31");
  EXPECT_FALSE(layer.Salvar_Cabecera());
  EXPECT_EQ(layer.cErrores, forms::kKeyKept);
  EXPECT_THAT(stored({fpago.numero}, fpago.numero == "31"), IsEmpty());
  EXPECT_THAT(stored({fpago.numero}, fpago.numero == "30"), ElementsAre("30"));
}

// Whatever table of the books refers to a row, purchases or sales, documents or files, keeps it,
// and the refusal says which.
TEST_P(MasterFiles, RowsThatTheBooksUseAreNotDeleted) {
  for (const char* method : {"Z1", "Z2"}) add(fpago, {fpago.numero = method});
  add(clientes, {clientes.codigo = "ZC", clientes.pago = "Z1"});
  add(factura,
      {factura.serie = "A", factura.numero = 1, factura.cliente = "C1", factura.pago = "Z2"});
  add(lineafac, {lineafac.serie = "A", lineafac.numero = 1, lineafac.raiz = "A2"});
  add(entrada, {entrada.serie = "A", entrada.numero = 1, entrada.proveedo = "P1"});
  add(lineaent, {lineaent.serie = "A", lineaent.numero = 1, lineaent.raiz = "A1"});
  // Stock that is not zero, and a usual supplier whose price an article keeps.
  add(exist, {exist.raiz = "A3", exist.almacen = "1", exist.stock = Decimal(50)});
  books().update(articulo, {articulo.provee[0] = "P2", articulo.coste[0] = Decimal(7)},
                 articulo.raiz == "A2");
  struct Case {
    const char* program;
    const char* code;
    const char* refusal;
    std::function<std::vector<std::string>()> kept;
  };
  const Case cases[] = {
      {"FPAGO", "Z1", "No se puede borrar: hay clientes que lo usan",
       [&] { return stored({fpago.numero}, fpago.numero == "Z1"); }},
      {"FPAGO", "Z2", "No se puede borrar: hay facturas de venta que lo usan",
       [&] { return stored({fpago.numero}, fpago.numero == "Z2"); }},
      {"ARTICULO", "A2", "No se puede borrar: hay líneas de facturas de venta que lo usan",
       [&] { return stored({articulo.raiz}, articulo.raiz == "A2"); }},
      {"ARTICULO", "A1", "No se puede borrar: hay líneas de facturas de proveedor que lo usan",
       [&] { return stored({articulo.raiz}, articulo.raiz == "A1"); }},
      {"PROVEEDO", "P1", "No se puede borrar: hay facturas de proveedor que lo usan",
       [&] { return stored({proveedo.codigo}, proveedo.codigo == "P1"); }},
      {"ARTICULO", "A3", "No se puede borrar: hay existencias que no están a cero",
       [&] { return stored({articulo.raiz}, articulo.raiz == "A3"); }},
      {"PROVEEDO", "P2", "No se puede borrar: hay artículos que lo usan",
       [&] { return stored({proveedo.codigo}, proveedo.codigo == "P2"); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.code);
    EXPECT_THAT(open(each.program, {each.code}, {"{CTRL+F2}{LEFT}{ENTER}{ENTER}{ESC}"}),
                Contains(each.refusal));
    EXPECT_THAT(each.kept(), ElementsAre(each.code));
  }
  EXPECT_THAT(stored({linpago.numero}, linpago.numero == "30"), Contains("30"));
  EXPECT_THAT(stored({exist.stock}, exist.raiz == "A3"), ElementsAre("50"));
}

// What is an article's own goes with it: its search codes, the components of a kit, its prices by
// chapter, and stock and stock value that are zero. Nothing of it is left for a new article of
// that code to inherit.
TEST_P(MasterFiles, AnArticleIsDeletedWithWhatIsItsOwn) {
  add(articulo, {articulo.raiz = "ZK", articulo.kit = "K", articulo.descrip = "Lote"});
  add(cod_art, {cod_art.codigo = "ZK", cod_art.tipo_cod = "C", cod_art.raiz = "ZK"});
  for (const char* component : {"A1", "A2"}) {
    add(linkit, {linkit.raiz = "ZK", linkit.comp_raiz = component, linkit.cantidad = Decimal(2)});
  }
  add(tari_cap, {tari_cap.raiz = "ZK"});
  add(exist, {exist.raiz = "ZK", exist.almacen = "1"});
  add(arti2, {arti2.raiz = "ZK"});
  const Messages said = open("ARTICULO", {"ZK"}, {"{CTRL+F2}{LEFT}{ENTER}{ESC}"});
  EXPECT_THAT(said, ElementsAre("¿Borrar este registro?"));
  const Table* const own[] = {&articulo, &cod_art, &linkit, &tari_cap, &exist, &arti2};
  for (const Table* table : own) {
    SCOPED_TRACE(table->name());
    EXPECT_FALSE(anywhere(
        *table, compare(*table->find_column("raiz"), Comparison::equal, std::string("ZK"))));
  }
  // A component is still one of the kit that names it.
  add(linkit, {linkit.raiz = "A2", linkit.comp_raiz = "A1", linkit.cantidad = Decimal(1)});
  EXPECT_THAT(open("ARTICULO", {"A1"}, {"{CTRL+F2}{LEFT}{ENTER}{ENTER}{ESC}"}),
              Contains("No se puede borrar: hay componentes de kits que lo usan"));
}

// Another user deleted the row shown: a change saved over it says so and writes nothing, neither
// the row nor what it brings with it (an article's search codes).
TEST_P(MasterFiles, ARowThatAnotherUserDeletedIsNotWrittenAgain) {
  struct Case {
    const char* program;
    const char* code;
    const Table& table;
    const char* field;
    std::function<std::vector<std::string>()> left;
  };
  const Case cases[] = {
      {"PROVEEDO", "P2", proveedo, "txtnombre",
       [&] { return stored({proveedo.nombre}, proveedo.codigo == "P2"); }},
      {"ARTICULO", "A3", articulo, "txtdescrip",
       [&] { return stored({cod_art.codigo}, cod_art.raiz == "A3"); }},
      {"FPAGO", "3060", fpago, "txtdescripcio",
       [&] { return stored({fpago.descripcio}, fpago.numero == "3060"); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.program);
    const AnyColumn& code = *each.table.find_column(&each.table == &fpago      ? "numero"
                                                    : &each.table == &articulo ? "raiz"
                                                                               : "codigo");
    const auto deleted_elsewhere = [&] {
      books().erase(each.table, compare(code, Comparison::equal, std::string(each.code)));
      books().erase(cod_art, cod_art.raiz == each.code);
    };
    const Messages said =
        open(each.program, {each.code},
             {deleted_elsewhere, std::string("{CLICK ") + each.field + "}{END} OTRO{F2}{ENTER}",
              "{ENTER}{ESC}"});
    EXPECT_THAT(said, Contains("El registro ya no existe"));
    EXPECT_THAT(each.left(), IsEmpty());
  }
}

TEST_P(MasterFiles, APaymentMethodIsSavedWithItsInstalmentsAndDeletedWithThem) {
  open("FPAGO", {},
       {"ZP{TAB}Treinta y sesenta{TAB}{F2}{ENTER}", "Primero{TAB}50{TAB}30{TAB}{F2}{ENTER}",
        "Segundo{TAB}50{TAB}60{TAB}{F2}{ENTER}",
        [&] {
          EXPECT_EQ(stage.focused(), "txtldescrip");
          // Percentages show with the two decimals of their field.
          EXPECT_THAT(stage.rows("myGrid"),
                      ElementsAre(testing::StartsWith("1|Primero|50,00|30|"),
                                  testing::StartsWith("2|Segundo|50,00|60|")));
        },
        "{ESC}"});
  // New, it is in the books' currency.
  EXPECT_THAT(stored({fpago.descripcio, fpago.en_euro}, fpago.numero == "ZP"),
              ElementsAre("Treinta y sesenta|1"));
  EXPECT_THAT(stored({linpago.linea, linpago.porcentaje, linpago.dias}, linpago.numero == "ZP"),
              ElementsAre("1|50|30", "2|50|60"));

  // An instalment that another user added since the method was shown goes with it too.
  open("FPAGO", {"ZP"},
       {[&] {
          add(linpago, {linpago.numero = "ZP", linpago.linea = 3});
        },
        "{CLICK txtdescripcio}{CTRL+F2}{LEFT}{ENTER}{ESC}"});
  EXPECT_THAT(stored({fpago.numero}, fpago.numero == "ZP"), IsEmpty());
  EXPECT_THAT(stored({linpago.numero}, linpago.numero == "ZP"), IsEmpty());
}

// Two users on one method: a new instalment takes the number after the highest stored, whoever
// stored it, and goes only under a method that is still stored.
TEST_P(MasterFiles, AnInstalmentIsNumberedAndStoredUnderTheMethodAsItIsNow) {
  add(fpago, {fpago.numero = "77", fpago.descripcio = "Setenta y siete"});
  add(linpago, {linpago.numero = "77", linpago.linea = 1, linpago.descrip = "PLAZO UNO",
                linpago.porcentaje = Decimal(50)});
  const auto instalments = [&] {
    return stored({linpago.linea, linpago.descrip}, linpago.numero == "77");
  };
  const auto another_users = [&] {
    add(linpago, {linpago.numero = "77", linpago.linea = 2, linpago.descrip = "PLAZO OTRO",
                  linpago.porcentaje = Decimal(20)});
  };
  const char* const typed = "{CLICK txtldescrip}PLAZO DOS{TAB}30{TAB}60{TAB}60{TAB}N{TAB}N{F2}";
  EXPECT_THAT(open("FPAGO", {"77"}, {another_users, typed, "{ENTER}{ESC}"}),
              ElementsAre("¿Salvar las Líneas?"));
  EXPECT_THAT(instalments(), ElementsAre("1|PLAZO UNO", "2|PLAZO OTRO", "3|PLAZO DOS"));

  const auto deleted_elsewhere = [&] {
    books().erase(linpago, linpago.numero == "77");
    books().erase(fpago, fpago.numero == "77");
  };
  // The three shown add up to 100 %: what is left for another is nothing.
  const char* const nothing_left =
      "{CLICK txtldescrip}PLAZO DOS{TAB}0{TAB}60{TAB}60{TAB}N{TAB}N{F2}";
  const Messages said =
      open("FPAGO", {"77"}, {deleted_elsewhere, nothing_left, "{ENTER}{ENTER}{ESC}"});
  EXPECT_THAT(said, Contains("El registro ya no existe"));
  EXPECT_THAT(instalments(), IsEmpty());
}

// The article's own code and its description, among its search codes, follow it: made, changed
// and deleted with it. The codes that it has besides stay as they are; those that another article
// of its key left go when it is made.
TEST_P(MasterFiles, AnArticleKeepsItsOwnSearchCodesInStep) {
  const auto own_codes = [&] {
    return stored({cod_art.tipo_cod, cod_art.codigo, cod_art.descripcio}, cod_art.raiz == "ZA");
  };
  add(cod_art, {cod_art.codigo = "8400000000001", cod_art.tipo_cod = "B", cod_art.raiz = "ZA"});
  // New, it is in the books' currency, and the toolbar says so.
  const auto currency_shown = [&] {
    std::string shown;
    for (const auto& member : app.toolbars->goBHGral.members()) {
      if (member.action->isChecked() && (member.name == "ChkbhEuro" || member.name == "ChkbhPta")) {
        shown += member.name;
      }
    }
    return shown;
  };
  open("ARTICULO", {},
       {"ZA{TAB}Tornillo{TAB}", [&] { EXPECT_EQ(currency_shown(), "ChkbhEuro"); },
        "{F2}{ENTER}{ESC}"});
  EXPECT_THAT(stored({articulo.descrip, articulo.kilos, articulo.en_euro, articulo.en_eurodf},
                     articulo.raiz == "ZA"),
              ElementsAre("Tornillo|1|1|1"));
  EXPECT_THAT(own_codes(), UnorderedElementsAre("C|ZA|Tornillo", "D|Tornillo|Tornillo"));

  add(cod_art, {cod_art.codigo = "8412345678901", cod_art.tipo_cod = "B", cod_art.raiz = "ZA",
                cod_art.descripcio = "Tornillo"});
  open("ARTICULO", {"ZA"}, {"{CLICK txtdescrip}{CTRL+A}Tornillo largo{TAB}{F2}{ENTER}{ESC}"});
  EXPECT_THAT(own_codes(),
              UnorderedElementsAre("C|ZA|Tornillo largo", "D|Tornillo largo|Tornillo largo",
                                   "B|8412345678901|Tornillo"));

  open("ARTICULO", {"ZA"}, {"{CTRL+F2}{LEFT}{ENTER}{ESC}"});
  EXPECT_THAT(stored({articulo.raiz}, articulo.raiz == "ZA"), IsEmpty());
  EXPECT_THAT(own_codes(), IsEmpty());
}

// A value outside its column's domain is refused where it is typed, saying what the column takes,
// and again on saving: nothing of the row is stored.
TEST_P(MasterFiles, EachFieldHoldsOnlyItsDomain) {
  add(fpago, {fpago.numero = "ZQ", fpago.descripcio = "Vacía"});
  struct Case {
    const char* program;
    const char* code;
    const char* field;
    const char* typed;  ///< Into the field, after what the keys before have typed.
    const char* refusal;
  };
  // From a new instalment's first field.
  const std::string on_a_new_line = "{CLICK txtldescrip}Plazo{TAB}";
  const Case cases[] = {
      {"PROVEEDO", "P1", "txttipoiva", "7", "El régimen de IVA va de 1 a 4"},
      {"PROVEEDO", "P1", "txttipoiva2", "5", "El IVA de aduanas va de 0 a 4"},
      {"PROVEEDO", "P1", "txtdto_c", "-5", "El descuento comercial va de 0 a 100"},
      {"PROVEEDO", "P1", "txtdto_pp", "100,01", "El descuento por pronto pago va de 0 a 100"},
      {"PROVEEDO", "P1", "txtriesgo_l", "-100", "El límite de riesgo ha de ser 0 o más"},
      {"PROVEEDO", "P1", "txtretencion", "150", "La retención va de 0 a 100"},
      {"ARTICULO", "A1", "txtprec_coste", "-3", "El precio de coste ha de ser 0 o más"},
      {"ARTICULO", "A1", "txttipo_iva", "7", "El tipo de IVA va de 1 a 4"},
      {"ARTICULO", "A1", "txttipo_iva", "0", "El tipo de IVA va de 1 a 4"},
      {"FPAGO", "ZQ", "txtlporcentaje", "150", "El porcentaje va de 0 a 100"},
      {"FPAGO", "ZQ", "txtlporcentaje", "-1", "El porcentaje va de 0 a 100"},
      {"FPAGO", "ZQ", "txtldias", "-30", "Los días han de ser 0 o más"},
      {"FPAGO", "ZQ", "txtldiasmax", "-5", "Los días máximos han de ser 0 o más"},
      {"FPAGO", "ZQ", "txtlrecibido", "X", "Efecto ha de ser S o N"},
      {"FPAGO", "ZQ", "txtlcobrado", "Q", "Cobrado ha de ser S o N"},
      // The method has all its invoice in its instalments already.
      {"FPAGO", "30", "txtlporcentaje", "10",
       "Los plazos de una forma de pago suman como mucho el 100 %; a este le queda el 0,00 %"},
  };
  const auto books_now = [&] {
    return std::vector{
        stored({proveedo.tipoiva, proveedo.tipoiva2, proveedo.dto_c, proveedo.dto_pp,
                proveedo.riesgo_l, proveedo.retencion},
               proveedo.codigo == "P1"),
        stored({articulo.prec_coste, articulo.tipo_iva}, articulo.raiz == "A1"),
        stored({linpago.numero, linpago.linea, linpago.porcentaje}, linpago.numero != "")};
  };
  const auto before = books_now();
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.field) + " " + each.typed);
    const std::string field = each.field;
    const std::string into = field.starts_with("txtl") ? on_a_new_line : "";
    const Messages said =
        open(each.program, {each.code},
             {into + "{CLICK " + field + "}{HOME}{SHIFT+END}" + each.typed + "{TAB}",
              [&] { EXPECT_EQ(stage.focused(), field); }, "{F2}{ESC}"});
    // On leaving the field, and on saving.
    EXPECT_THAT(said, ElementsAre(each.refusal, each.refusal));
  }
  EXPECT_EQ(books_now(), before);

  // Within its domain the value is stored.
  open("PROVEEDO", {"P1"}, {"{CLICK txtretencion}{HOME}{SHIFT+END}100{TAB}{F2}{ENTER}{ESC}"});
  EXPECT_THAT(stored({proveedo.retencion}, proveedo.codigo == "P1"), ElementsAre("100"));

  // One that another program stored can be looked through, and is refused when the row is saved.
  add(proveedo, {proveedo.codigo = "PX", proveedo.nombre = "Otro", proveedo.tipoiva = 7});
  EXPECT_THAT(open("PROVEEDO", {"PX"},
                   {"{CLICK txttipoiva}{TAB}", [&] { EXPECT_EQ(stage.focused(), "txtdivisa"); },
                    "{F2}{ESC}"}),
              ElementsAre("El régimen de IVA va de 1 a 4"));
}

// A code that begins with a blank is refused: it would stand beside the same code without it.
TEST_P(MasterFiles, ACodeDoesNotBeginWithABlank) {
  for (const char* program : {"PROVEEDO", "ARTICULO", "FPAGO"}) {
    SCOPED_TRACE(program);
    EXPECT_THAT(open(program, {}, {" P5{TAB}", "{F2}{ENTER}{ESC}"}),
                Contains("El código no puede empezar por un blanco"));
  }
  EXPECT_THAT(stored({proveedo.codigo}, proveedo.codigo == " P5"), IsEmpty());
  EXPECT_THAT(stored({articulo.raiz}, articulo.raiz == " P5"), IsEmpty());
  EXPECT_THAT(stored({fpago.numero}, fpago.numero == " P5"), IsEmpty());
}

// The instalments that another clerk stored meanwhile count when a line is saved: the method's
// instalments never add up to more than the whole invoice.
TEST_P(MasterFiles, InstalmentsAddUpToAHundredAtMostWhoeverStoredThem) {
  add(fpago, {fpago.numero = "ZQ", fpago.descripcio = "Dos plazos"});
  add(linpago, {linpago.numero = "ZQ", linpago.linea = 1, linpago.porcentaje = 40,
                linpago.recibido = "N", linpago.cobrado = "N"});
  const Messages said =
      open("FPAGO", {"ZQ"},
           {"{CLICK txtldescrip}Segundo{TAB}50{TAB}",
            [&] {
              add(linpago, {linpago.numero = "ZQ", linpago.linea = 7, linpago.porcentaje = 30,
                            linpago.recibido = "N", linpago.cobrado = "N"});
            },
            "{F2}{ENTER}{ENTER}{ESC}"});
  EXPECT_THAT(said, Contains("Los plazos de una forma de pago suman como mucho el 100 %; a este le "
                             "queda el 30,00 %"));
  EXPECT_THAT(stored({linpago.linea, linpago.porcentaje}, linpago.numero == "ZQ"),
              UnorderedElementsAre("1|40", "7|30"));

  // A new instalment is neither an effect nor paid unless the user says so.
  open("FPAGO", {"ZQ"}, {"{CLICK txtldescrip}Tercero{TAB}30{TAB}{F2}{ENTER}{ESC}"});
  EXPECT_THAT(stored({linpago.porcentaje, linpago.recibido, linpago.cobrado},
                     linpago.numero == "ZQ" && linpago.descrip == "Tercero"),
              ElementsAre("30|N|N"));
}

// A company that has no sizes or colours does not see them on its articles.
TEST_P(MasterFiles, SizesAndColoursShowOnlyWhereTheCompanyHasThem) {
  const auto after_the_code = [&](const char* field) {
    return [&, field] { EXPECT_EQ(stage.focused(), field); };
  };
  open("ARTICULO", {"A1"}, {"{CLICK txtraiz}{TAB}", after_the_code("txtdescrip"), "{ESC}"});
  s.sys_talla = "Número";
  s.sys_color = "Acabado";
  open("ARTICULO", {"A1"},
       {"{CLICK txtraiz}{TAB}", after_the_code("txttalla"),
        [&] { EXPECT_EQ(stage.shown("lbltalla") + stage.shown("lblcolor"), "Número:Acabado:"); },
        "{ESC}"});
}

// A line added to a stored header changes it: the add right alone lets the user give their own new
// header its lines, not another's. Without the consult right neither the list of the form's codes
// nor a typed code shows a stored row.
TEST_P(MasterFiles, RightsCoverTheLinesAndTheList) {
  add(derechos, {derechos.usuario = "ADM", derechos.programa = "FPAGO", derechos.permiso = true,
                 derechos.altas = true, derechos.bajas = true, derechos.modifica = false,
                 derechos.consulta = true});
  const std::vector<std::string> instalments = stored({linpago.linea}, linpago.numero == "3P");
  EXPECT_THAT(open("FPAGO", {"3P"}, {"{CLICK txtldescrip}Otro{TAB}0{TAB}{F2}{ENTER}{ESC}"}),
              Contains("No tiene permiso para modificar registros"));
  EXPECT_EQ(stored({linpago.linea}, linpago.numero == "3P"), instalments);
  open("FPAGO", {}, {"ZN{TAB}Nueva{TAB}{F2}{ENTER}", "Único{TAB}100{TAB}{F2}{ENTER}{ESC}"});
  EXPECT_THAT(stored({linpago.descrip}, linpago.numero == "ZN"), ElementsAre("Único"));

  add(derechos, {derechos.usuario = "ADM", derechos.programa = "PROVEEDO", derechos.permiso = true,
                 derechos.altas = true, derechos.bajas = true, derechos.modifica = true,
                 derechos.consulta = false});
  const std::string refused = "No tiene permiso para consultar registros";
  EXPECT_THAT(open("PROVEEDO", {},
                   {"{F4}", [&] { EXPECT_EQ(stage.title().find("SELECCIONE"), std::string::npos); },
                    "P1{ENTER}", [&] { EXPECT_EQ(stage.shown("txtnombre"), ""); }, "{ESC}"}),
              ElementsAre(refused, refused));
}

// The code typed on an empty form finds the article by its whole key.
TEST_P(MasterFiles, TypingAnArticlesCodeShowsIt) {
  open("ARTICULO", {},
       {"A2{TAB}", [&] { EXPECT_EQ(stage.shown("txtprec_coste"), "25,0000"); }, "{ESC}"});
}

// A refusal of the server undoes the whole change on both sides, says so, and leaves what was
// typed on the form to be saved again.
using MasterFilesOnAServer = MasterFiles;

TEST_P(MasterFilesOnAServer, ARefusalUndoesTheChangeAndKeepsWhatWasTyped) {
  struct Case {
    const char* program;
    const char* typed;    ///< Up to the save.
    const char* refused;  ///< The statement that the server refuses.
    const char* field;    ///< Still holds what was typed.
    const char* shown;
    std::function<bool()> changed;  ///< On either side.
  };
  const Case cases[] = {
      {"PROVEEDO", "ZZNEW{TAB}Nuevo proveedor{TAB}", "INSERT", "txtnombre", "Nuevo proveedor",
       [&] { return anywhere(proveedo, proveedo.codigo == "ZZNEW"); }},
      // The article is written before its search code, which the server refuses.
      {"ARTICULO", "ZA{TAB}Tornillo{TAB}", "COD_ART", "txtdescrip", "Tornillo",
       [&] { return anywhere(articulo, articulo.raiz == "ZA"); }},
      // An instalment of a stored method, through the layer.
      {"FPAGO", "CO{TAB}{TAB}Aplazado{TAB}0{TAB}", "INSERT", "txtldescrip", "Aplazado",
       [&] { return anywhere(linpago, linpago.numero == "CO" && linpago.descrip == "Aplazado"); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.program);
    const Messages said = open(each.program, {},
                               {each.typed, [&] { wire()->fail_on(each.refused); }, "{F2}{ENTER}",
                                [&] {
                                  EXPECT_TRUE(wire()->has_failed());
                                  EXPECT_EQ(stage.shown(each.field), each.shown);
                                  EXPECT_FALSE(each.changed());
                                  wire()->reset();
                                },
                                "{F2}{ENTER}", [&] { EXPECT_TRUE(each.changed()); }, "{ESC}"});
    EXPECT_THAT(said, Contains(testing::HasSubstr("Error Salvando en el Servidor SQL")));
  }
  EXPECT_THAT(stored({proveedo.nombre}, proveedo.codigo == "ZZNEW"),
              ElementsAre("Nuevo proveedor"));
  EXPECT_THAT(stored({cod_art.codigo}, cod_art.raiz == "ZA"),
              UnorderedElementsAre("ZA", "Tornillo"));
  EXPECT_THAT(stored({linpago.descrip}, linpago.numero == "CO"), Contains("Aplazado"));

  // A refused deletion keeps the row, here and there, and on the form.
  const Messages said = open("PROVEEDO", {"ZZNEW"},
                             {[&] { wire()->fail_on("DELETE"); }, "{CTRL+F2}{LEFT}{ENTER}",
                              [&] {
                                EXPECT_EQ(stage.shown("txtnombre"), "Nuevo proveedor");
                                wire()->reset();
                              },
                              "{ENTER}{ESC}"});
  EXPECT_THAT(said, Contains(testing::HasSubstr("Error borrando en el servidor SQL")));
  EXPECT_TRUE(s.db.exists(proveedo, proveedo.codigo == "ZZNEW"));
  EXPECT_THAT(stored({proveedo.codigo}, proveedo.codigo == "ZZNEW"), ElementsAre("ZZNEW"));
}

// Two users store one new key at the same moment: the server's key lets the first, and the second
// is told that the code, or the instalment's number, is taken, with nothing of theirs written. An
// instalment saved again takes the next number.
TEST_P(MasterFilesOnAServer, AKeyTakenAtTheSameMomentIsSaidSo) {
  const auto other_supplier = [&] {
    add(proveedo, {proveedo.codigo = "P5", proveedo.nombre = "DEL OTRO"});
  };
  const Messages supplier_said =
      open("PROVEEDO", {},
           {"P5{TAB}MIO{TAB}", [&] { wire()->before("INSERT", other_supplier); },
            "{F2}{ENTER}{ENTER}{ESC}"});
  EXPECT_THAT(supplier_said, Contains("Ya existe un registro con ese código"));
  EXPECT_THAT(stored({proveedo.nombre}, proveedo.codigo == "P5"), ElementsAre("DEL OTRO"));

  const auto other_instalment = [&] {
    add(linpago, {linpago.numero = "CO", linpago.linea = 2, linpago.descrip = "DEL OTRO"});
  };
  const Messages instalment_said =
      open("FPAGO", {"CO"},
           {"{CLICK txtldescrip}MIO{TAB}", [&] { wire()->before("INSERT", other_instalment); },
            "{F2}{ENTER}{ENTER}", "{F2}{ENTER}{ESC}"});
  EXPECT_THAT(instalment_said, Contains("Ya existe una línea con ese número"));
  EXPECT_THAT(stored({linpago.linea, linpago.descrip}, linpago.numero == "CO"),
              ElementsAre("1|Contado", "2|DEL OTRO", "3|MIO"));
}

// Another program deletes a method in a transaction that it ends only a moment later, while a
// clerk saves an instalment of it: the save waits for it, and stores nothing under what is gone.
TEST_P(MasterFilesOnAServer, AnInstalmentWaitsForWhoeverHoldsItsMethod) {
  const std::unique_ptr<sql::Connection> other = server()->connect_without_recompute();
  std::thread committing;
  const auto commit_in_a_second = [&] {
    committing = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      EXPECT_TRUE(other->commit());
    });
  };
  const auto deleting = [&] {
    for (const char* table : {"fpago", "linpago"}) {
      ASSERT_TRUE(other->run(fmt::format("DELETE FROM {} WHERE empresa=? AND numero=?", table),
                             {std::string("0001"), std::string("CO")}));
    }
    commit_in_a_second();
  };
  const Messages said = open(
      "FPAGO", {"CO"}, {"{CLICK txtldescrip}MIO{TAB}0{TAB}", deleting, "{F2}{ENTER}{ENTER}{ESC}"});
  committing.join();
  EXPECT_THAT(said, Contains("El registro ya no existe"));
  EXPECT_THAT(stored({linpago.linea}, linpago.numero == "CO"), IsEmpty());

  // Another clerk's instalment of 50 % beside a stored one of 40 %, stored as the clerks store
  // one, holding the method: the clerk's own 50 % waits for it, and is then too much.
  add(fpago, {fpago.numero = "ZQ", fpago.descripcio = "Dos plazos"});
  add(linpago, {linpago.numero = "ZQ", linpago.linea = 1, linpago.porcentaje = Decimal(40)});
  const auto adding = [&] {
    ASSERT_TRUE(other->run("UPDATE fpago SET numero=numero WHERE empresa=? AND numero=?",
                           {std::string("0001"), std::string("ZQ")}));
    ASSERT_TRUE(
        other->run("INSERT INTO linpago (empresa, numero, linea, porcentaje) VALUES (?, ?, 2, ?)",
                   {std::string("0001"), std::string("ZQ"), Decimal(50)}));
    commit_in_a_second();
  };
  const Messages too_much = open(
      "FPAGO", {"ZQ"}, {"{CLICK txtldescrip}MIO{TAB}50{TAB}", adding, "{F2}{ENTER}{ENTER}{ESC}"});
  committing.join();
  EXPECT_THAT(too_much, Contains(HasSubstr("suman como mucho el 100 %")));
  EXPECT_THAT(stored({linpago.porcentaje}, linpago.numero == "ZQ"), ElementsAre("40", "50"));
}

INSTANTIATE_TEST_SUITE_P(, MasterFiles, kBothModes, mode_name);
INSTANTIATE_TEST_SUITE_P(, MasterFilesOnAServer, testing::Values(StorageMode::transact_sql),
                         mode_name);

}  // namespace
}  // namespace compras::test
