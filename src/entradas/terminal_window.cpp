/*
 * Asks for a terminal's file and a warehouse, and hands the records to the import. Rights and
 * storage mode are checked before the window opens. The file is read whole before anything is
 * written, so a refused one leaves the books as they were.
 */
#include "entradas/terminal_window.h"

#include "context/messages.h"
#include "platform/os/file.h"
#include "platform/ui/window.h"
#include "screenkit/pickers.h"
#include "session/lookups.h"

namespace compras::entradas {
namespace {

/// A name without a folder is looked for in the data folder, and then in the working one.
std::filesystem::path terminal_file(const Session& s, const std::string& fichero) {
  // When neither folder has the file, the name stays as typed, so that the reading fails with it
  // in the message. An absolute path replaces the data folder when joined to it.
  return find_file(s.data_folder / fichero).value_or(find_file(fichero).value_or(fichero));
}

std::optional<std::vector<TerminalRecord>> load(Session& s, const std::filesystem::path& file) {
  try {
    TerminalFile read = read_terminal_file(read_file(file));
    if (read.refusal.empty()) return std::move(read.records);
    // The `FileError` is built only for its text, so a refused file is reported in the same form
    // as an unreadable one.
    f_error(s, std::string(kBadTerminalFile) + '\r' + FileError(file, read.refusal).what());
  } catch (const FileError& error) {
    f_error(s, std::string(kBadTerminalFile) + '\r' + error.what());
  }
  return std::nullopt;
}

}  // namespace

bool tolvin2(Session& s, const TerminalTarget& target) {
  if (s.server_mode() || !s.der_modifica) {
    // Without the right to modify, that message wins, even in server mode.
    f_error(s, s.der_modifica ? "El terminal portátil solo se puede incorporar con datos locales"
                              : "NO PUEDE MODIFICAR REGISTROS");
    return false;
  }
  std::string fichero = "DATOS.PTL";
  std::string alma = s.sys_almacen;
  const auto warehouse_exists = [&] {
    return ok_alm(s, alma, "Almacén inexistente") == Lookup::found;
  };

  ui::Window window(*s.desktop);
  const auto lista = [&] {
    // The key picks a warehouse, so it does nothing while the file name is being typed.
    if (window.focused() != "fichero") alma = sel_alm(s, alma);
  };
  const ui::Ending ending = window.run({
      .title = "INCORPORACION TERMINAL PORTATIL",
      .body = ui::
          Column{ui::Grid{
                     {"Fichero a incorporar:",
                      ui::Field{
                          .name = "fichero",
                          .value = fichero,
                          .picture = Picture::text(250),
                          .status =
                              "Ubicación y nombre del fichero a incorporar del terminal portatil",
                          .width = 30}},
                     {"Almacén:", ui::Field{.name = "alma",
                                            .value = alma,
                                            .picture = "@!T XXXX",
                                            .status = "ALMACEN DE ENTRADA DEL MATERIAL",
                                            .valid = warehouse_exists}},
                 },
                 ui::Row{ui::Stretch{}, ui::ok_button()}},
      .keys = {{"F4", lista}},
  });
  // The proposed warehouse can be accepted without passing through its field, so it is checked
  // again.
  if (ending.button != "ok" || !warehouse_exists()) return false;
  const std::filesystem::path file = terminal_file(s, fichero);
  const auto records = load(s, file);
  // `load` has already said why when there are no records. An empty file is not a failure: its
  // empty list goes on to the import.
  return records && import_records(s, target, alma, *records, file);
}

}  // namespace compras::entradas
