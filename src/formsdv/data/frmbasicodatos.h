#pragma once

// The base of the data forms: a form that edits a main table, and optionally its lines, either
// through a business layer or on the rows that it buffers itself, and in every storage mode.
// A concrete form declares its tables, its rights process and its controls in its constructor;
// whoever opens it calls `Init` and then `run`.

#include <map>

#include "formsdv/base/plain_forms.h"
#include "formsdv/controls/grid.h"
#include "formsdv/data/business_layer.h"
#include "formsdv/data/field_domains.h"

namespace compras::forms {

class TbrBarraHBase;

/// A key field's container: it offers the list of its table, and is validated at each refresh
/// unless it is the form's principal key.
class CntClave : public Container {
 public:
  explicit CntClave(const Place& place) : Container(place) {}
  std::string_view class_name() const override { return "cntclavebase"; }

  bool lesPrincipal = false;
  std::optional<int> SQLIndice;  ///< The index that orders the moves from inside it, from 0.
  std::function<void()> BuscaLista;
  std::function<void()> Validar;
};

/// The container of a form's line fields.
class CntLineas : public Container {
 public:
  explicit CntLineas(const Place& place) : Container(place) {}
  std::string_view class_name() const override { return "cntlineas"; }
};

class FrmBasicoDatos : public FrmBasico {
 public:
  static constexpr std::string_view kPrefijo = "CURSOR_ABMC_";

  FrmBasicoDatos(App& app, std::string name, int width, int height);
  ~FrmBasicoDatos() override;

  // What a concrete form declares.

  const Table* tabla_principal = nullptr;
  const Table* tabla_lineas = nullptr;
  ColumnList clave;  ///< The main table's key, the company first, for a form without a layer.
  /// Makes the business layer; unset for a form without one.
  std::function<std::unique_ptr<CapaGenerica>(FrmBasicoDatos&)> cNombre_Clase_Capa;
  const Mirror* sys_f_sql = nullptr;   ///< The main table's, in the server modes without a layer.
  const Mirror* sys_fl_sql = nullptr;  ///< The lines'.
  /// Without a layer: the lines' columns that hold the header's key, as `clave` names them, and
  /// the order in which the lines are shown.
  ColumnList enlace_lineas;
  const Index* orden_lineas = nullptr;
  std::function<std::string()> cElCaption;
  std::string cPermisoProceso;
  std::string cTablaSet;
  std::string cLista_campos_grid;  ///< The lines grid's columns: "linea,descrip,dias".
  /// The headings of the lines grid's columns by column name; a column without one is headed by
  /// its name.
  std::map<std::string, std::string, std::less<>> cTitulos_grid;
  /// The widths of the lines grid's columns by column name; 80 for one without.
  std::map<std::string, int, std::less<>> cAnchos_grid;
  std::string cTablaGrid = "curgrid";
  int nTopGrid = 0;
  int nLeftGrid = 1;
  std::string cTablaLista;
  /// The finder that a key field without a list of its own opens: "findjksc", over the main
  /// table in the order of the key field, with `nCamposLista` columns, the fields that
  /// `cQCamposLista` numbers.
  std::string cIncBusc = "findjksc";
  int nCamposLista = 4;
  std::string cQCamposLista = "2345";
  std::string cDoListados;              ///< The listing program; empty for the generic one.
  std::function<void()> cExprImprimir;  ///< The print command; unset for none.
  bool lPermiteCambMoneda = true;
  /// What values the columns of the header and of the lines may hold.
  std::vector<Dominio> dominios;

  // Rights, which `seguridad` sets.
  bool lPermisoAlta = true;
  bool lPermisoBaja = true;
  bool lPermisoModificacion = true;
  bool lPermisoConsulta = true;

  // State.
  std::string cTablaPrincipal;
  std::string cTablaLineas;
  std::string cTablaPrincipalInicial;
  std::string cTablaLineasInicial;
  std::string cTablaSetInicial_interno;
  std::unique_ptr<CapaGenerica> oCapa;
  Grid* myGrid = nullptr;
  bool lEditMode = false;
  bool lEnLinea = false;  ///< The user is on the lines.
  bool lNavega = false;
  bool lLista = false;
  bool lListaOtraTabla = false;
  bool lCamb_moneda = false;
  bool lIgnorarPermisos = false;
  Value uRetVal = false;

  /// Makes the layer, applies the rights and the customisation, and starts the first record.
  /// False, after saying why, refuses the form.
  bool Init(bool tlDeBoton = false, std::optional<int> tnModal = {});
  /// Shows it until the user leaves it, and ends it: what `Unload` answers.
  Value run();

  bool seguridad();

  /// The header, or the current line, is not stored yet.
  bool lAnadiendo() const;
  bool lAnadiendoLinea() const;
  /// Whether the user may store what is shown.
  bool lSalvar() const { return !lEditMode && (lPermisoAlta || lPermisoModificacion); }
  /// Whether the user may store the current line. A line added to a stored header changes it;
  /// only the header that the user has just added takes its lines under the add right.
  bool lPermisoLinea() const;
  /// Whether the header of that key is one that the user added on this form.
  bool alta_propia(const Values& key) const;

  /// The shown header and its lines, with or without a layer.
  WorkRow& cabecera();
  const WorkRow& cabecera() const;
  WorkLines* lineas();

  // Finding and moving.
  void BuscaLista(Control* control);
  void BuscaPrim();
  bool BuscAnt();
  bool BuscaSig();
  void BuscaUlt();
  void Navega(Control* control, compras::Direction direction);
  void Refresca_Grid();
  /// The lines grid's columns, each shown as the form's field of it is.
  std::vector<RowSource::Field> line_fields() const;
  void SetCtrlSource(Container* contenedor = nullptr);
  bool PrimerCampo(Container* contenedor = nullptr);
  void SetUltimo(Container* contenedor = nullptr);
  /// The control itself or the nearest of its containers, short of the form, whose base class
  /// has that name, in any case; null when none has.
  Control* BuscaSC(Control* control, std::string_view base_class) const;
  /// Shows the stored record of the key, else a new one with that key: for the principal key.
  bool Encontrar(const Values& key);

  // Saving and deleting.
  bool SalvarDatos();
  bool SalvarDatosLineas();
  bool Borra();
  void BorraLineas();
  void Add();
  void Limpia();
  bool WriteBuffer();
  /// Starts a new row of the header or of the lines, named by their alias with or without its
  /// prefix, in the current company. False, after saying so, when the form has no such table.
  /// No deleted row is ever kept, so there is none to use again whether `tlRecicla` or not.
  bool ReciclaEn(std::string_view tcAlias, bool tlRecicla = false);
  /// Hooks for the forms that build on this one.
  virtual void AddLineas() {}
  virtual void CambProp(std::string_view property) { static_cast<void>(property); }
  /// Of the header or the lines, by their alias; the header when none is named. 0 nothing
  /// changed, 1 a stored row changed, 2 a new row.
  int Modificado(std::string_view tcAlias = {}, bool tlMsg = false) const;
  /// Puts back the stored values of the header or the lines, or of both with "TODAS": of every
  /// line when `tlFilas`, else of the current one. The header when no alias is named.
  void TRevert(bool tlFilas = true, std::string_view tcAlias = {});
  void DoLosOK();
  /// Validates the key fields of the container, the form when none is given, but the principal
  /// one: on the page that shows of each page frame.
  void OKS_Defecto(Container* contenedor = nullptr);
  virtual std::string ok_aceptar() { return {}; }

  // What the keys and the toolbars do.
  virtual void salvar();  ///< The line in line mode, else the header.
  void borrar();          ///< Likewise.
  void limpiar();         ///< A new line in line mode, else a new document.
  void aceptar();         ///< The toolbar's accept button.
  bool SalirFrm();
  void CambEmpresa();
  void CambMoneda();
  void Listado();
  void Imprimir();
  void ModMemo();
  bool ModFoto();
  bool ModSonido();
  std::optional<Values> salto(std::string_view tcFichero, const Values& arguments = {});
  /// Without arguments, the whole toolbar state; with a button number, that button.
  bool RefresBH(int tnBoton = 0, bool tlCheck = false, bool tlEnable = true);

  bool grid_has_focus() const;

  void refresh() override;
  void show() override;
  void hide() override;
  std::optional<Binding> resolve(std::string_view ctrlsource) override;
  std::string refusal_of(std::string_view ctrlsource, const Value& value) const override;
  const Table* main_table() const override { return tabla_principal; }
  bool is_key(std::string_view ctrlsource) const override;
  const Table* saved_table(const Control& place) const override;
  const AnyColumn* saved_column(const Control& place, std::string_view ctrlsource) const override;

 protected:
  bool key_press(const QKeyEvent& key) override;
  void lista() { BuscaLista(active_control()); }  ///< F4: the list of the focused field.
  void activate() override;
  void unload() override;

  /// The layout of the toolbars while the form is active.
  virtual void QuitarPonerBotonesBH();
  /// Whether the exit may release it; false shows it again.
  virtual bool QueryUnload() { return true; }
  /// Whether the exit only hides it, for its caller to read.
  virtual bool stays_hidden() const { return false; }

  /// While a listing, a print or a jump runs from the form, its hot keys do nothing.
  bool hot_keys_put_aside() const { return keys_pushed_ > 0; }

  /// What a new header holds before the user types, without a layer: its company.
  virtual Assignments valores_nuevos();

  // Hooks of the path without a layer, run inside the save's or delete's transaction.
  /// Why the header may not be stored; empty when it may. Every part of its key must be filled.
  virtual std::string ok_salvar();
  /// Why a new header of that key may not be stored: another has it. Empty when it may.
  std::string ok_clave_nueva(const Values& key);
  /// The shown header's key, in the columns of `clave`.
  Values clave_mostrada() const;
  /// Why the stored header may not be deleted; empty when it may. A table of the books refers to
  /// it.
  virtual std::string ok_borrar();
  virtual void Imputa() {}
  /// Takes back what the stored row posted; it is the cursor's current row.
  virtual void desimputa(const Cursor&) {}
  virtual void BorraOtras() {}
  virtual bool OKSalvarLineas() { return true; }
  virtual void Despues_salvar_linea() {}

  /// The real table's cursor that the path without a layer writes through.
  Cursor& tabla(const Table& table) const { return s.cursor(table, "abmc"); }

 private:
  bool Load();
  bool attachment(const AnyColumn& column, std::string_view what);
  void dock_toolbars();
  bool refuse_in_edit_mode();
  /// Says why, when a column of the row is out of its domain.
  bool refuse_out_of_domain(const WorkRow& row);
  /// Says so, without the right to consult records.
  bool refuse_to_consult();
  /// Without the right to consult, a stored header of that key that the user did not add stays
  /// out of sight: true, after saying so, with a new one shown.
  bool hidden_from_user(const Values& key);
  /// The steps of a save and a delete of the header without a layer, inside their transaction.
  /// False gives up, with the user's refusal, if any, in `refusal`.
  bool write_header(Cursor& row, bool adding, std::string& refusal);
  bool erase_header(Cursor& row, bool stored_line, std::string& refusal);
  /// `WriteBuffer`, false also when it took the form to another header (a key typed over a stored
  /// one): what was asked of the header shown before is not done to that one.
  bool write_buffer_on_shown_header();

  /// Runs a listing or a printing with the form out of sight and its hot keys put aside. False,
  /// after saying why, without the right to enquire.
  bool out_of_sight(const std::function<void()>& listing);

  /// Runs a step of the business layer as one user action, and shows what it has to say: its
  /// incidents when done, else its errors under that title.
  bool in_layer(const std::function<void()>& step, std::string_view failure,
                std::string_view errors_title);
  /// The shown header's key, in the lines' columns.
  Assignments enlace_mostrado() const;
  void load_lines_without_layer();
  bool save_lines_without_layer();
  /// Inside the lines' transaction: another user may have deleted the header since it was shown.
  bool header_still_stored(std::string& refusal);
  /// Writes the line, here and on the server; the lines' cursor then stands on it.
  bool write_line(const WorkRow& line, std::string& refusal);
  bool delete_line_without_layer();
  /// Deletes the user's stored line, here and on the server, inside the open transaction.
  bool erase_stored_line();
  Control* navigation_control(Control* control);
  /// The shown header's key columns: the layer's, else `clave`.
  const ColumnList& key_columns() const;
  /// A part of the key typed over a stored header: the form goes to the row of the key so made,
  /// or starts it. False when the value leaves the key as it is, for it to be written.
  bool another_key(const AnyColumn& column, const Value& typed);
  /// The list of a key field that has none of its own: the finder that `cIncBusc` names. False
  /// when there is no such finder.
  bool lista_por_defecto(const CntClave& key);
  /// Which of its buffers an alias names.
  enum class Buffer { none, header, lines };
  Buffer buffer_of(std::string_view alias) const;

  std::vector<Values> altas_;  ///< Without a layer: the keys of the headers stored as new.
  std::optional<WorkRow> main_;
  std::optional<WorkLines> lines_;
  bool lbhgralvisible_ = true;
  bool lBHNaveVisible_ = true;
  std::vector<bool> alBHGralBotVisible_;
  bool in_jump_ = false;
  /// While an outside program runs from the form, its hot keys are put aside: one level each.
  int keys_pushed_ = 0;
};

/// Opens a data form of a program: `Init`, then `run`. Nothing when the form was refused.
std::optional<Value> open_data_form(FrmBasicoDatos& form, bool tlDeBoton = false);

}  // namespace compras::forms
