#include "suite/master_files.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "formsdv/controls/check_box.h"
#include "formsdv/controls/label.h"
#include "formsdv/controls/lists.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/controls/text_box.h"
#include "formsdv/data/frmbasicodatos.h"
#include "mirror/cache.h"
#include "mirror/mirrors.h"
#include "platform/values/picture.h"
#include "platform/values/text.h"
#include "schema/articles.h"
#include "schema/currencies.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "screenkit/pickers.h"
#include "session/lookups.h"
#include "session/search_codes.h"
#include "session/user_action.h"

namespace compras {
namespace {

using forms::CntClave;
using forms::Container;
using forms::Control;
using forms::Field;
using forms::FrmBasicoDatos;
using forms::Label;
using forms::Rect;
using forms::TextBox;

constexpr const char* kPad = "\\<Ficheros";
constexpr int kLabelLeft = 16;
constexpr int kLabelWidth = 130;
constexpr int kRow = 32;
constexpr int kWidth = 888;  ///< As wide as the toolbars above.
constexpr int kSecondColumn = 610;
constexpr int kTop = 16;

/// A form of one of the files: labels on the left, fields on the right, row by row.
class MasterForm : public FrmBasicoDatos {
 public:
  MasterForm(forms::App& app, std::string name, std::string caption, const Table& table, int width)
      : FrmBasicoDatos(app, std::move(name), width, kTop * 2 + kRow) {
    set_caption(caption);
    cElCaption = [caption] { return caption; };
    tabla_principal = &table;
    sys_f_sql = mirror_of(table);
    cTablaSet = lower(this->name());
    lNavega = true;
    lLista = true;
  }

 protected:
  /// The key field, in its container, at the first row.
  TextBox& key_field(std::string caption, std::string column, int width,
                     std::function<std::string(std::string_view)> pick) {
    into_->add<Label>("lbl" + column, {label_left_, row_top(), label_width_}, std::move(caption));
    CntClave& key =
        into_->add<CntClave>("cnt" + column, {field_left(), row_top(), width, Rect::kRowHeight});
    key.lesPrincipal = true;
    key.SQLIndice = 0;
    TextBox& code = key.add<TextBox>("txt" + column, {0, 0, width},
                                     tabla_principal->name() + "." + column, "@!");
    key.BuscaLista = [this, &code, pick = std::move(pick)] {
      const std::string chosen = pick(as<std::string>(code.value()));
      if (!chosen.empty()) find_code(chosen);
      PrimerCampo();
    };
    code.on_valid = [this, &code] {
      if (code.changed()) find_code(as<std::string>(code.value()));
      return true;
    };
    ++rows_;
    return code;
  }

  Field& field(std::string caption, std::string column, int width, std::string mask = {}) {
    into_->add<Label>("lbl" + column, {label_left_, row_top(), label_width_}, std::move(caption));
    TextBox& box = into_->add<TextBox>("txt" + column, {field_left(), row_top(), width},
                                       tabla_principal->name() + "." + column, std::move(mask));
    ++rows_;
    return box;
  }

  /// A code of another file that the row refers to.
  struct OtherFile {
    std::string_view what;  ///< "la forma de pago".
    const Table& table;
    const TextColumn& name;  ///< What a code stands for, shown beside it.
    std::function<std::string(std::string_view)> pick;
  };

  /// A field of a code of another file, in a key container of its own: F4 lists that file, and a
  /// code that is not blank must be one of it.
  TextBox& code_field(std::string caption, const TextColumn& column, int width, OtherFile file) {
    into_->add<Label>("lbl" + column.name(), {label_left_, row_top(), label_width_},
                      std::move(caption));
    CntClave& key = into_->add<CntClave>("cnt" + column.name(),
                                         {field_left(), row_top(), width, Rect::kRowHeight});
    TextBox& code = key.add<TextBox>("txt" + column.name(), {0, 0, width},
                                     tabla_principal->name() + "." + column.name(), "@!");
    Label& name = into_->add<Label>("lbldesc" + column.name(),
                                    {field_left() + width + 10, row_top(), 360}, "");
    // What the code stands for; nothing when it is blank or of no row. A missing code is said
    // only when there is a message to say it with.
    const auto show_name = [this, &name, file](std::string_view shown, std::string_view missing) {
      const std::string code_shown(trim(shown));
      const Lookup found =
          code_shown.empty() ? Lookup::missing : look_up(s, file.table, {code_shown}, missing);
      name.set_caption(found == Lookup::found
                           ? std::string(trim(as<std::string>(s.cursor(file.table)[file.name])))
                           : std::string());
      return code_shown.empty() || found == Lookup::found;
    };
    key.Validar = [this, &column, show_name] {
      show_name(as<std::string>(cabecera()[column]), {});
    };
    key.BuscaLista = [this, &code, &column, file] {
      const std::string chosen = file.pick(as<std::string>(code.value()));
      if (chosen.empty()) return;
      cabecera().set(column, chosen);
      refresh();
      code.set_focus();
    };
    code.on_valid = [&code, file, show_name] {
      const std::string typed(trim(as<std::string>(code.value())));
      return show_name(
          typed, fmt::format("No existe {} {}. Pulse F4 para ver la lista.", file.what, typed));
    };
    ++rows_;
    return code;
  }

  /// Why the row may not be stored with the code in that column: no such row of the other file.
  OtherFile currencies() {
    return {"la divisa", schema::divisa, schema::divisa.nombre,
            [this](std::string_view start) { return sel_div(s, start); }};
  }

  std::string ok_code(const TextColumn& column, const OtherFile& file) {
    const std::string stored(trim(as<std::string>(cabecera()[column])));
    if (stored.empty()) return {};
    const Lookup found = look_up(s, file.table, {stored});
    if (found == Lookup::failed) return "El servidor SQL no responde";
    return found == Lookup::found ? "" : fmt::format("No existe {} {}", file.what, stored);
  }

  /// One of a few values, each told by its meaning.
  Field& choice(std::string caption, std::string column, int width,
                std::vector<forms::ListItem> items) {
    into_->add<Label>("lbl" + column, {label_left_, row_top(), label_width_}, std::move(caption));
    auto& box = into_->add<forms::ComboBox>("cbo" + column, {field_left(), row_top(), width},
                                            tabla_principal->name() + "." + column);
    box.set_items(std::move(items));
    ++rows_;
    return box;
  }

  /// Text of several lines, that many rows high.
  Field& text(std::string caption, std::string column, int width, int rows) {
    into_->add<Label>("lbl" + column, {label_left_, row_top(), label_width_}, std::move(caption));
    auto& box = into_->add<forms::EditBox>(
        "edt" + column, {field_left(), row_top(), width, rows * kRow - (kRow - Rect::kRowHeight)},
        tabla_principal->name() + "." + column);
    rows_ += rows;
    return box;
  }

  Field& check(std::string caption, std::string column) {
    auto& box =
        into_->add<forms::CheckBox>("chk" + column, {field_left(), row_top(), 300},
                                    std::move(caption), tabla_principal->name() + "." + column);
    ++rows_;
    return box;
  }

  void find_code(std::string_view code) { Encontrar(key_for(code)); }

  /// The whole key of a typed code.
  virtual Values key_for(std::string_view code) { return {s.empresa_actual, std::string(code)}; }

  /// The fields after it go in a column of their own, right of those before it, with labels
  /// that wide.
  void column(int left, int label_width) {
    rows_in_columns_ = std::max(rows_in_columns_, rows_);
    rows_ = 0;
    label_left_ = left;
    label_width_ = label_width;
  }

  /// The fields after it go on a page of their own, below those before it.
  void page(std::string caption) {
    if (!pages_) {
      pages_ = &add<forms::PageFrame>(
          "Paginas1", {kPagesLeft, row_top() + 8, bounds().width - 2 * kPagesLeft, kRow});
      // What the codes of a page stand for is shown as the page comes into sight.
      pages_->on_page_change = [this] { refresh(); };
    }
    rows_on_pages_ = std::max(rows_on_pages_, pages_->page_count() > 0 ? rows_ : 0);
    into_ =
        &pages_->add_page("Page" + std::to_string(pages_->page_count() + 1), std::move(caption));
    rows_ = 0;
  }

  /// Sizes the pages for the longest of them, and the form for what it holds.
  void fit() {
    if (!pages_) {
      return set_size(bounds().width, kTop * 2 + std::max(rows_, rows_in_columns_) * kRow);
    }
    rows_on_pages_ = std::max(rows_on_pages_, rows_);
    const forms::Rect frame = pages_->bounds();
    pages_->set_bounds(
        {frame.left, frame.top, frame.width, kPageTabs + kTop * 2 + rows_on_pages_ * kRow});
    set_size(bounds().width, pages_->bounds().top + pages_->bounds().height + kTop);
  }

  int row_top() const { return kTop + rows_ * kRow; }
  int field_left() const { return label_left_ + label_width_ + 8; }

 private:
  static constexpr int kPagesLeft = 8;
  static constexpr int kPageTabs = 34;  ///< The height of the pages' tabs.

  Container* into_ = this;  ///< Where the next fields go.
  forms::PageFrame* pages_ = nullptr;
  int rows_ = 0;  ///< On the form, or on the page being filled.
  int rows_on_pages_ = 0;
  int rows_in_columns_ = 0;
  int label_left_ = kLabelLeft;
  int label_width_ = kLabelWidth;
};

class Proveedores final : public MasterForm {
 public:
  explicit Proveedores(forms::App& app)
      : MasterForm(app, "frmproveedo", "Proveedores", schema::proveedo, kWidth) {
    using schema::proveedo;
    cPermisoProceso = "PROVEEDO";
    clave = {proveedo.empresa, proveedo.codigo};
    key_field("Código:", "codigo", 120,
              [this](std::string_view start) { return sel_p(s, start, SupplierOrder::by_code); });
    field("Nombre:", "nombre", 420);
    field("C.I.F.:", "cif", 200, "@!");
    field("Dirección:", "calle", 420);
    field("Código postal:", "dp", 100);
    field("Localidad:", "localidad", 300);
    field("Provincia:", "prov", 300);
    field("Teléfono:", "tel1", 200);
    code_field("Forma de pago:", proveedo.pago, 60, payment_methods());
    field("Régimen de IVA:", "tipoiva", 40, "9")
        .set_tooltip("1 nacional, 2 intracomunitario, 3 importación, 4 exento");
    code_field("Divisa:", proveedo.divisa, 100, currencies());
    check("Documentos nuevos en euros", "en_eurodf");
    // What the documents take from the supplier, beside what identifies it.
    column(kSecondColumn, 150);
    field("Dto. comercial (%):", "dto_c", 80, "999.99");
    field("Dto. pronto pago (%):", "dto_pp", 80, "999.99");
    field("Límite de riesgo:", "riesgo_l", 104, "999999999.99")
        .set_tooltip("Lo que el proveedor nos fía como mucho; 0 es sin límite");
    field("Retención IRPF (%):", "retencion", 80, "999.99");
    field("Clave de retención:", "claveret", 40, "@! X");
    field("IVA de aduanas:", "tipoiva2", 40, "9")
        .set_tooltip("El régimen de IVA de los despachos de aduanas y los gastos de importación");
    choice("Idioma:", "idioma", 104, {{"El propio", std::string()}, {"Otro", std::string("1")}})
        .set_tooltip("Otro: sus documentos llevan la descripción de los artículos en otro idioma");
    fit();
    // The regimes are the rows of the VAT rates; customs may have none.
    dominios = {forms::sin_blanco_delante(proveedo.codigo),
                forms::entre(proveedo.tipoiva, 1, 4, "El régimen de IVA"),
                forms::entre(proveedo.tipoiva2, 0, 4, "El IVA de aduanas"),
                forms::entre(proveedo.dto_c, 0, 100, "El descuento comercial"),
                forms::entre(proveedo.dto_pp, 0, 100, "El descuento por pronto pago"),
                forms::no_negativo(proveedo.riesgo_l, "El límite de riesgo ha de ser 0 o más"),
                forms::entre(proveedo.retencion, 0, 100, "La retención")};
  }

 private:
  Assignments valores_nuevos() override {
    Assignments values = MasterForm::valores_nuevos();
    using schema::proveedo;
    // A new supplier is a national one with the usual VAT, in the books' currency.
    values.push_back(proveedo.tipoiva = 1);
    values.push_back(proveedo.en_euro = s.books_in_euros());
    values.push_back(proveedo.en_eurodf = s.books_in_euros());
    return values;
  }

  OtherFile payment_methods() {
    return {"la forma de pago", schema::fpago, schema::fpago.descripcio,
            [this](std::string_view start) { return sel_fpag(s, start); }};
  }

  std::string ok_salvar() override {
    std::string refusal = MasterForm::ok_salvar();
    if (refusal.empty()) refusal = ok_code(schema::proveedo.pago, payment_methods());
    return refusal.empty() ? ok_code(schema::proveedo.divisa, currencies()) : refusal;
  }
};

class Articulos final : public MasterForm {
 public:
  explicit Articulos(forms::App& app)
      : MasterForm(app, "frmarticulo", "Artículos", schema::articulo, kWidth) {
    using schema::articulo;
    cPermisoProceso = "ARTICULO";
    clave = {articulo.empresa, articulo.raiz, articulo.talla, articulo.color};
    key_field("Artículo:", "raiz", 180,
              [this](std::string_view start) { return sel_art(s, {std::string(start)}).raiz; });
    // A company without sizes or colours keeps them blank, out of sight.
    if (!s.sys_talla.empty()) field(s.sys_talla + ":", "talla", 50, "@!");
    if (!s.sys_color.empty()) field(s.sys_color + ":", "color", 50, "@!");
    page("General");
    field("Descripción:", "descrip", 440);
    field("Familia:", "familia", 120, "@!");
    field("Tipo de IVA:", "tipo_iva", 40, "9");
    field("Precio de coste:", "prec_coste", 140, "9999999.9999");
    check("Precio de coste en euros", "en_eurodf");
    field("Referencia:", "referencia", 260);
    field("Código de barras:", "barras", 200);
    choice("Kit:", "kit", 300,
           {{"No es un kit", std::string()},
            {"Kit", std::string("K")},
            {"Kit que se desglosa sólo si se pide", std::string("F")}});
    choice("Seguimiento:", "tipo_prod", 300,
           {{"Ninguno", Int(0)}, {"Por lotes", Int(1)}, {"Por números de serie", Int(2)}});
    field("Vigencia:", "vigencia", 200);
    check("Es un servicio: no lleva existencias", "servicio");
    check("Lleva contador", "contador");
    page("Medidas y divisa");
    code_field("Divisa del coste:", schema::articulo.divisa, 100, currencies());
    field("Kilos:", "kilos", 140, "99999.9999");
    field("Largo:", "largo", 140, "99999.9999");
    field("Ancho:", "ancho", 140, "99999.9999");
    field("Alto:", "alto", 140, "99999.9999");
    page("Otro idioma");
    text("Descripción:", "descrip_i", 440, 4);
    fit();
    // The brackets are the columns of the VAT rates.
    dominios = {forms::sin_blanco_delante(articulo.raiz),
                forms::entre(articulo.tipo_iva, 1, 4, "El tipo de IVA"),
                forms::no_negativo(articulo.prec_coste, "El precio de coste ha de ser 0 o más")};
  }

  Values key_for(std::string_view code) override {
    return {s.empresa_actual, std::string(code), cabecera()[schema::articulo.talla],
            cabecera()[schema::articulo.color]};
  }

  /// Shows the article of that key, or a new one with it.
  void start_on(const ArticleKey& article) {
    if (article.raiz.empty()) return;
    Encontrar({s.empresa_actual, article.raiz, article.talla, article.color});
  }

  /// A new article that starts as a copy of that one, for the user to give it a code of its
  /// own. What belongs to the one article alone (its codes and its counter) is not copied.
  void copy_of(const ArticleKey& article) {
    using schema::articulo;
    if (article.raiz.empty() ||
        !Encontrar({s.empresa_actual, article.raiz, article.talla, article.color})) {
      return;
    }
    Assignments copied = cabecera().assignments();
    std::erase_if(copied, [](const Assignment& each) {
      return each.column == &articulo.raiz || each.column == &articulo.barras ||
             each.column == &articulo.centrada || each.column == &articulo.csalida;
    });
    cabecera().blank(copied);
    refresh();
    PrimerCampo();
  }

 private:
  Assignments valores_nuevos() override {
    Assignments values = MasterForm::valores_nuevos();
    using schema::articulo;
    values.push_back(articulo.tipo_iva = 1);
    values.push_back(articulo.en_euro = s.books_in_euros());
    values.push_back(articulo.en_eurodf = s.books_in_euros());
    // The factors of a purchase line's total: one each, unless the article says otherwise.
    for (const DecimalColumn* factor :
         {&articulo.kilos, &articulo.largo, &articulo.ancho, &articulo.alto}) {
      values.push_back(*factor = Decimal(1));
    }
    return values;
  }

  // Without sizes or colours an article's code is its whole key.
  std::string ok_salvar() override {
    if (is_empty(cabecera()[schema::articulo.raiz])) return "Falta el código";
    const std::string refusal = ok_clave_nueva(clave_mostrada());
    return refusal.empty() ? ok_code(schema::articulo.divisa, currencies()) : refusal;
  }

  ArticleKey article_key() const {
    using schema::articulo;
    return {as<std::string>(cabecera()[articulo.raiz]), as<std::string>(cabecera()[articulo.talla]),
            as<std::string>(cabecera()[articulo.color])};
  }

  // The article's own code and its description are kept among the codes by which it is searched;
  // the others that it has stay as they are. A new article has none yet: what codes there are of
  // its key were left by another, and go.
  void Imputa() override {
    using schema::cod_art;
    const ArticleKey article = article_key();
    const std::string descrip = as<std::string>(cabecera()[schema::articulo.descrip]);
    const Condition replaced =
        lAnadiendo() ? Condition{} : (cod_art.tipo_cod == "C" || cod_art.tipo_cod == "D");
    if (!write_search_codes(s, article, descrip, {article.raiz, descrip}, replaced)) {
      mete_err(s, "Error Salvando en el Servidor SQL", Finding::server_error);
    }
  }
};

/// Why an instalment of that percentage may not join the others of its method: all of them
/// together are the whole invoice at most.
std::string beyond_the_whole(const Decimal& others, const Decimal& instalment) {
  if (others + instalment <= Decimal(100)) return {};
  const Decimal left = std::max(Decimal(100) - others, Decimal(0));
  return fmt::format(
      "Los plazos de una forma de pago suman como mucho el 100 %; a este le queda "
      "el {} %",
      Picture::number(3, 2).format(left));
}

/// The payment methods and their instalments, whose percentages add up to 100 at most: the others
/// are those stored, when the line is saved.
class InstalmentRules final : public forms::CapaGenerica {
 public:
  explicit InstalmentRules(Session& s)
      : CapaGenerica(
            s, {.header = schema::fpago,
                .key = {schema::fpago.empresa, schema::fpago.numero},
                .lines = &schema::linpago,
                .link = {schema::linpago.empresa, schema::linpago.numero},
                .line_number = &schema::linpago.linea,
                .lines_order = &schema::linpago.by_linea,
                .new_line = {schema::linpago.recibido = "N", schema::linpago.cobrado = "N"}}) {}

 private:
  std::string check_line() override {
    using schema::linpago;
    const forms::WorkRow& line = lineas->current();
    const Condition others = linpago.empresa == s.empresa_actual &&
                             linpago.numero == as<std::string>(cabecera[schema::fpago.numero]) &&
                             linpago.linea != line.get(linpago.linea);
    if (!refresh_rows(s, linpago, others)) return "El servidor SQL no responde";
    Decimal stored;
    for (const Cursor& each : s.cursor(linpago, "abmc").scan(others)) {
      stored += as<Decimal>(each[linpago.porcentaje]);
    }
    return beyond_the_whole(stored, line.get(linpago.porcentaje));
  }
};

class FormasDePago final : public MasterForm {
 public:
  explicit FormasDePago(forms::App& app)
      : MasterForm(app, "frmfpago", "Formas de pago", schema::fpago, kWidth) {
    using schema::linpago;
    cPermisoProceso = "FPAGO";
    tabla_lineas = &linpago;
    sys_fl_sql = &sq_lfp();
    cNombre_Clase_Capa = [](FrmBasicoDatos& form) {
      return std::make_unique<InstalmentRules>(form.s);
    };
    cLista_campos_grid = "linea,descrip,porcentaje,dias,diasmax,recibido,cobrado,cuentacob";
    nTopGrid = kTop + 5 * kRow + 8;
    key_field("Forma de pago:", "numero", 70,
              [this](std::string_view start) { return sel_fpag(s, start); });
    field("Descripción:", "descripcio", 420);
    add<Label>("lblplazos", {kLabelLeft, row_top() + 6, 600}, "Plazos (F2 en un plazo lo salva)");
    forms::CntLineas& lines =
        add<forms::CntLineas>("cntlineas", {kLabelLeft, row_top() + 34, 748, 56});
    const std::tuple<const char*, const char*, int, const char*, const char*> columns[] = {
        {"Descripción", "descrip", 180, "", ""},
        {"Porcentaje", "porcentaje", 90, "999.99", ""},
        {"Días", "dias", 60, "9999", ""},
        {"Días máx.", "diasmax", 70, "9999", ""},
        {"Efecto", "recibido", 60, "@! X", "S: el plazo es un efecto desde el principio"},
        {"Cobrado", "cobrado", 70, "@! X", "S: el plazo se da por pagado al hacer la factura"},
        {"Cuenta de cobro", "cuentacob", 150, "", "La cuenta con que se paga el plazo"}};
    cTitulos_grid = {{"linea", "Plazo"}};
    cAnchos_grid = {{"linea", 60}};
    int left = 0;
    for (const auto& [caption, column, width, mask, tooltip] : columns) {
      cTitulos_grid.emplace(column, caption);
      cAnchos_grid.emplace(column, width);
      lines.add<Label>(std::string("lbll") + column, {left, 0, width}, caption);
      TextBox& box = lines.add<TextBox>(std::string("txtl") + column, {left, 26, width},
                                        std::string(linpago.name()) + "." + column, mask);
      if (*tooltip != '\0') box.set_tooltip(tooltip);
      box.on_enter = [this] { lEnLinea = true; };
      left += width + 8;
    }
    for (Control* member : members()) {
      if (member != &lines && member->kind() == forms::Kind::container) {
        for (Control* inner : static_cast<Container*>(member)->descendants()) {
          if (auto* box = dynamic_cast<TextBox*>(inner))
            box->on_enter = [this] { lEnLinea = false; };
        }
      } else if (auto* box = dynamic_cast<TextBox*>(member)) {
        box->on_enter = [this] { lEnLinea = false; };
      }
    }
    set_size(bounds().width, 440);
    dominios = {forms::sin_blanco_delante(schema::fpago.numero),
                forms::entre(linpago.porcentaje, 0, 100, "El porcentaje"),
                {&linpago.porcentaje,
                 [this](const Value& typed) {
                   return beyond_the_whole(other_instalments(), as<Decimal>(typed));
                 }},
                forms::no_negativo(linpago.dias, "Los días han de ser 0 o más"),
                forms::no_negativo(linpago.diasmax, "Los días máximos han de ser 0 o más"),
                forms::s_o_n(linpago.recibido, "Efecto"),
                forms::s_o_n(linpago.cobrado, "Cobrado")};
  }

  /// The percentages of the method's instalments on the form but the current one.
  Decimal other_instalments() const {
    using schema::linpago;
    const forms::WorkLines& lines = *oCapa->lineas;
    Decimal others;
    for (const forms::WorkRow& each : lines.rows()) {
      if (each.appended() || each.record() != lines.current().record()) {
        others += each.get(linpago.porcentaje);
      }
    }
    return others;
  }

  // The next instalment is typed from its first field.
  void Despues_salvar_linea() override {
    if (Control* first = find("txtldescrip")) first->set_focus();
  }

  // A new method is stored before its instalments, and stays shown for them to be typed.
  void salvar() override {
    if (lEnLinea && !lAnadiendo()) return MasterForm::salvar();
    const Values key = oCapa->key();
    lEnLinea = false;
    SalvarDatos();
    if (!is_empty(cabecera()[schema::fpago.numero]) || !Encontrar(key)) return;
    if (Control* first = find("txtldescrip")) first->set_focus();
  }
};

template <typename FormOf>
Values open_form(forms::App& app, const std::function<void(FormOf&)>& prepare = {}) {
  FormOf form(app);
  if (!form.Init(false, 1)) return {};
  if (prepare) prepare(form);
  form.run();
  return {};
}

}  // namespace

void add_master_file_programs(Programs& programs, forms::App& app) {
  programs.add({"PROVEEDO", kPad, "\\<Proveedores", [&app](Session& s, const Values& given) {
                  return open_form<Proveedores>(app, [&](Proveedores& form) {
                    const auto code = argument<std::string>(given, 0);
                    if (!code.empty()) form.Encontrar({s.empresa_actual, code});
                  });
                }});
  programs.add({"ARTICULO", kPad, "\\<Artículos", [&app](Session&, const Values& given) {
                  return open_form<Articulos>(app, [&](Articulos& form) {
                    form.start_on({argument<std::string>(given, 0), argument<std::string>(given, 1),
                                   argument<std::string>(given, 2)});
                  });
                }});
  programs.add({.name = "crea_art", .run = [&app](Session&, const Values& given) {
                  return open_form<Articulos>(app, [&](Articulos& form) {
                    form.copy_of({argument<std::string>(given, 0), argument<std::string>(given, 1),
                                  argument<std::string>(given, 2)});
                  });
                }});
  programs.add({"FPAGO", kPad, "\\<Formas de pago", [&app](Session& s, const Values& given) {
                  return open_form<FormasDePago>(app, [&](FormasDePago& form) {
                    const auto code = argument<std::string>(given, 0);
                    if (!code.empty()) form.Encontrar({s.empresa_actual, code});
                  });
                }});
  struct Designable {
    const char* program;
    const char* caption;
    const char* set;
    const Table& table;
  };
  for (const Designable& form :
       {Designable{"PROVEEDO", "Proveedores", "frmproveedo", schema::proveedo},
        Designable{"ARTICULO", "Artículos", "frmarticulo", schema::articulo},
        Designable{"FPAGO", "Formas de pago", "frmfpago", schema::fpago}}) {
    app.designable_forms.push_back(
        {form.program, form.caption, form.set, form.program, form.table.name()});
  }
}

}  // namespace compras
