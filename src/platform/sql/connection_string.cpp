/*
 * Splits a connection string into settings by cutting each key and value off the front of a view
 * until nothing is left. `value_at` moves the caller's view past what it reads, so the key must be
 * taken first.
 */
#include "platform/sql/connection_string.h"

#include <algorithm>

#include "platform/values/text.h"

namespace compras::sql {
namespace {

/// The value that begins `rest`, which is left after it and its semicolon.
OdbcSetting value_at(std::string_view& rest) {
  OdbcSetting setting;
  if (!rest.starts_with('{')) {
    const std::size_t end = rest.find(';');
    setting.value = setting.written = trim(rest.substr(0, end));
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    return setting;
  }
  std::size_t at = 1;
  for (; at < rest.size(); ++at) {
    // A doubled brace adds one and goes on; a single one ends the value. From "{a;b}}c}" the value
    // is "a;b}c".
    if (rest[at] != '}') {
      setting.value += rest[at];
    } else if (at + 1 < rest.size() && rest[at + 1] == '}') {
      setting.value += '}';
      ++at;
    } else {
      break;
    }
  }
  // If the closing brace is missing, `at` has reached the end, and the minimum keeps the cut
  // within the text.
  setting.written = rest.substr(0, std::min(at + 1, rest.size()));
  rest.remove_prefix(std::min(at + 1, rest.size()));
  // Whatever stands between the closing brace and the semicolon is dropped.
  const std::size_t end = rest.find(';');
  rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
  return setting;
}

}  // namespace

std::vector<OdbcSetting> odbc_settings(std::string_view connection_string) {
  std::vector<OdbcSetting> settings;
  while (!connection_string.empty()) {
    if (connection_string.starts_with(';')) {  // An empty setting.
      connection_string.remove_prefix(1);
      continue;
    }
    const std::size_t equals = connection_string.find('=');
    // A tail without an equals sign ends the reading; the settings before it are kept.
    if (equals == connection_string.npos) break;
    const std::string key = lower(trim(connection_string.substr(0, equals)));
    connection_string.remove_prefix(equals + 1);
    OdbcSetting& setting = settings.emplace_back(value_at(connection_string));
    setting.key = key;
  }
  return settings;
}

std::string odbc_setting(std::string_view connection_string, std::string_view key) {
  std::string value;
  for (OdbcSetting& setting : odbc_settings(connection_string)) {
    // Later settings overwrite earlier ones, even with nothing: "a=1;A=" gives an empty value for
    // "a".
    if (setting.key == key) value = std::move(setting.value);
  }
  return value;
}

}  // namespace compras::sql
