#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "context/keys.h"
#include "platform/tables/cursor.h"
#include "platform/ui/quit.h"

namespace compras {

namespace ui {
class Desktop;
}
class Programs;
class Suite;

/// Where the books are kept: the configuration key `SYS_BD`.
enum class StorageMode { local = 0, transact_sql = 1, oracle = 2 };

/// What the current user may do in the running program. `segurida` loads them.
struct Rights {
  bool der_permiso = true;   ///< Enter.
  bool der_altas = true;     ///< Add.
  bool der_bajas = true;     ///< Delete.
  bool der_modifica = true;  ///< Change.
  bool der_consulta = true;  ///< Browse, list and print.
};

/// The settings of the current company. `valores` loads them.
struct CompanySettings {
  std::string sys_nombre;
  bool sys_cascada = false;  ///< Discounts compound.
  std::string sys_talla;     ///< The company's word for sizes; empty when it has none.
  std::string sys_color;     ///< The same for colours.
  std::string sys_serie;     ///< Default series.
  Int sys_tipoiva = 0;
  bool sys_recargo = false;       ///< The equivalence surcharge applies.
  std::array<Int, 4> sys_pago{};  ///< Payment days of the month.
  std::string sys_almacen;        ///< Default warehouse.
  bool sys_ca = false;            ///< Goods in set the article's cost price.
  bool sys_cf = false;            ///< Invoice lines set it.
  Value sys_rsv;
  Decimal sys_retencion;
  std::string sys_fpago;  ///< Payment method of an invoice below `sys_impminimo`.
  Decimal sys_impminimo;
  bool sys_largo = false;  ///< Lines carry a length, a width, a height.
  bool sys_ancho = false;
  bool sys_alto = false;
  std::string sy_dfto = "E";        ///< Book currency: "E" euros or "P" pesetas.
  std::string sy_oblig;             ///< Obligatory currency; empty when there is none.
  std::array<std::string, 4> sy_v;  ///< Currencies of the four sale prices.
  Decimal sy_sal_p;
  Decimal sy_sal_e;
  std::string sys_mass;  ///< The server's tag in the window title.

  bool books_in_euros() const { return sy_dfto == "E"; }
};

/// Who is working, on which company and with which tables. The host fills it, and every routine
/// that needs any of this takes it as its first argument, `s`.
struct Session : Rights, CompanySettings {
  explicit Session(Database& tables) : db(tables) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// The books in local mode; in the server modes, this process's cache of server rows.
  Database& db;
  StorageMode sys_bd = StorageMode::local;
  sql::Connection* sys_conexion = nullptr;  ///< The server; null in local mode.

  ui::Desktop* desktop = nullptr;  ///< Null when nobody is watching: messages join `m_error`.
  const Programs* programs = nullptr;
  Suite* suite = nullptr;

  std::filesystem::path data_folder;
  std::filesystem::path sys_formatos;  ///< The folder of the report formats.

  std::string empresa_actual;
  std::string usuario_actual;
  std::string sys_n_usu;      ///< The user's name, for the window title.
  std::string clave_usuario;  ///< Prefix of the user's own files.
  std::string clave_u;        ///< "Z" and the user: the company of the user's blank records.
  std::string sys_apli = "Compras";
  std::string sys_prog;  ///< The running program's code.
  int anidamiento = 0;   ///< How many jumps deep it runs.

  Decimal sy_c1 = 166.386_d;  ///< Pesetas per euro.
  Decimal sy_c2 = 1 / sy_c1;  ///< Euros per peseta.

  bool sys_tramba = false;  ///< `valores` creates the default warehouse when it is missing.
  bool sys_reves = false;   ///< Lists of lines show the last one first.
  bool sys_impresion_visual = false;
  int sys_num_exts = 0;  ///< Below 1, menus have no extension pad.
  int sys_incx = 0;      ///< Extra columns and rows of the list of lines.
  int sys_incy = 0;

  std::string m_error;   ///< What the current operation has to tell when it ends.
  int sys_bd_error = 0;  ///< Negative once the server has failed in the current operation.

  /// A row that a lookup brought from the server: looked up again before the user's next key or
  /// click (or, while `seen_rows_since` is set, any key since that input), outside any transaction
  /// and while its table is as it was, it is taken from the cache instead of asking again. Each
  /// transaction that begins drops them all.
  struct SeenRow {
    const Table* table = nullptr;
    Values key;
    RecordId record = 0;
    std::uint64_t input = 0;    ///< `ui::Desktop::inputs` when it was read.
    std::uint64_t version = 0;  ///< `Database::version` of its table then.
  };
  std::vector<SeenRow> seen_rows;
  /// The first input whose rows stay good; unless set, only the current one's.
  std::optional<std::uint64_t> seen_rows_since;

  /// The installation's extra columns by table name, once the first write to the server read them.
  std::optional<std::map<std::string, std::vector<std::string>>> osq_adicionales;

  bool server_mode() const { return sys_bd != StorageMode::local; }

  /// The cursor that all routines share on a table: lookups leave their row current in it.
  /// Under an alias, a further one, for routines that must not move their caller's.
  Cursor& cursor(const Table& table, std::string_view alias = {});

  /// Closes them all; the next `cursor` opens one afresh. A reference to a closed one is invalid.
  void close_tables() { cursors_.clear(); }

 private:
  std::map<std::pair<const Table*, std::string>, Cursor> cursors_;
};

/// The value of a configuration key; "" when it is not set.
std::string leecfg(const Session& s, std::string_view key);

/// The same from another file of the data folder.
std::string leecfg(const Session& s, std::string_view key, const std::filesystem::path& p_fich,
                   bool ignorar_blancos = true);

}  // namespace compras
