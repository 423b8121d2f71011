/*
 * Opens the session's shared cursors on demand and reads settings from its data folder.
 */
#include "context/session.h"

#include "context/config.h"

namespace compras {

Cursor& Session::cursor(const Table& table, std::string_view alias) {
  // An existing cursor is returned with its position kept; later insertions leave references
  // valid.
  return cursors_.try_emplace({&table, std::string(alias)}, db, table).first->second;
}

std::string leecfg(const Session& s, std::string_view key) { return leecfg(s, key, kConfigFile); }

std::string leecfg(const Session& s, std::string_view key, const std::filesystem::path& p_fich,
                   bool ignorar_blancos) {
  return leecfgex(key, s.data_folder / p_fich, ignorar_blancos);
}

}  // namespace compras
