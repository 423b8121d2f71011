#include "platform/sql/transact_sql.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <vector>

#include "platform/values/text.h"

namespace compras::sql {
namespace {

using Tokens = std::vector<std::string_view>;

constexpr std::string_view kBlanks = " \t\r\n";

bool beyond_ascii(unsigned char c) { return c >= 0x80; }
bool in_word(unsigned char c) { return std::isalnum(c) || c == '_' || c == '@' || beyond_ascii(c); }

bool is(std::string_view token, std::string_view keyword) {
  return std::ranges::equal(token, keyword,
                            [](unsigned char a, char b) { return std::toupper(a) == b; });
}

/// The length of the word, quoted text, comment or sign with which the text begins.
std::size_t token_length(std::string_view text) {
  const auto through = [&](std::string_view end, std::size_t from) {
    const std::size_t found = text.find(end, from);
    return found == text.npos ? text.size() : found + end.size();
  };
  if (text[0] == '\'' || text[0] == '"') return through(text.substr(0, 1), 1);
  if (text.starts_with("--")) return through("\n", 2);
  if (text.starts_with("/*")) return through("*/", 2);
  return std::max<std::size_t>(1, std::ranges::find_if_not(text, in_word) - text.begin());
}

/// The first tokens of a statement, as views into it; blanks and comments are none.
Tokens tokens_of(std::string_view text, std::size_t most = std::string_view::npos) {
  Tokens tokens;
  while (tokens.size() < most) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(kBlanks)));
    if (text.empty()) break;
    const std::string_view token = text.substr(0, token_length(text));
    if (!token.starts_with("--") && !token.starts_with("/*")) tokens.push_back(token);
    text.remove_prefix(token.size());
  }
  return tokens;
}

bool begins(std::span<const std::string_view> tokens,
            std::initializer_list<std::string_view> keywords) {
  return tokens.size() >= keywords.size() &&
         std::ranges::equal(tokens.first(keywords.size()), keywords, is);
}

/// How many of these tokens are a locking hint. The other servers' readers never wait anyway.
std::size_t hint_length(std::span<const std::string_view> tokens) {
  if (begins(tokens, {"WITH", "(", "NOLOCK", ")"})) return 4;
  return begins(tokens, {"(", "NOLOCK", ")"}) ? 3 : 0;
}

std::string translate_token(std::string_view token, Dialect dialect) {
  const bool oracle = dialect == Dialect::oracle;
  if (is(token, "@@SPID")) {
    return oracle ? "TO_NUMBER(SYS_CONTEXT('USERENV', 'SID'))" : "pg_backend_pid()";
  }
  // PostgreSQL folds the case of ASCII letters only, so it would not find `año` under AÑO.
  if (!oracle && in_word(token[0]) && std::ranges::any_of(token, beyond_ascii)) {
    return fmt::format("\"{}\"", lower(token));
  }
  return std::string(token);
}

}  // namespace

Verb verb_of(std::string_view statement) {
  const Tokens tokens = tokens_of(statement, 4);
  if (tokens.empty()) return Verb::other;
  if (is(tokens[0], "SELECT")) {
    if (tokens.size() == 2 && is(tokens[1], "@@TRANCOUNT")) return Verb::count_level;
    return tokens.size() == 2 && is(tokens[1], "@@SPID") ? Verb::process_id : Verb::select;
  }
  if (is(tokens[0], "SAVEPOINT") || is(tokens[0], "RELEASE") ||
      begins(tokens, {"ROLLBACK", "TO"})) {
    return Verb::savepoint;
  }
  const bool names_transaction = (tokens.size() == 2 || tokens.size() == 3) &&
                                 (is(tokens[1], "TRAN") || is(tokens[1], "TRANSACTION"));
  if (names_transaction && is(tokens[0], "BEGIN")) return Verb::begin;
  if (!names_transaction && tokens.size() > 1) return Verb::other;
  if (is(tokens[0], "COMMIT")) return Verb::commit;
  return is(tokens[0], "ROLLBACK") ? Verb::rollback : Verb::other;
}

std::string translate(std::string_view statement, Dialect dialect) {
  const bool oracle = dialect == Dialect::oracle;
  if (!oracle && dialect != Dialect::postgresql) return std::string(statement);

  const Tokens tokens = tokens_of(statement);
  if (tokens.size() > 1 && (is(tokens[0], "EXEC") || is(tokens[0], "EXECUTE"))) {
    const std::string_view arguments = trim({tokens[1].end(), statement.end()});
    return oracle ? fmt::format("{{CALL {}({})}}", tokens[1], arguments)
                  : fmt::format("SELECT * FROM {}({})", tokens[1], arguments);
  }

  std::string text;
  auto copied = statement.begin();
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    text.append(copied, tokens[k].begin());
    if (k == 1 && is(tokens[0], "DELETE") && !is(tokens[1], "FROM")) text += "FROM ";
    if (const std::size_t hint = hint_length(std::span(tokens).subspan(k))) {
      k += hint - 1;
      text += ' ';
    } else {
      text += translate_token(tokens[k], dialect);
    }
    copied = tokens[k].end();
  }
  const bool has_from = std::ranges::any_of(tokens, [](auto token) { return is(token, "FROM"); });
  if (oracle && begins(tokens, {"SELECT"}) && !has_from) text += " FROM DUAL";
  return text;
}

bool only_reads(std::string_view statement) {
  Tokens tokens = tokens_of(statement);
  if (!tokens.empty() && tokens.back() == ";") tokens.pop_back();
  if (!begins(tokens, {"SELECT"}) && !begins(tokens, {"WITH"})) return false;

  // Servers have further ways of quoting, behind which a second statement could hide from us.
  const bool odd_quoting =
      statement.find_first_of("\\$[") != statement.npos || statement.find("/*") != statement.npos;
  if (odd_quoting && statement.find(';') != statement.npos) return false;

  // Transact-SQL needs no ";" between statements.
  static constexpr std::array kWriting = {
      ";",     "INTO", "INSERT", "UPDATE",   "DELETE", "MERGE", "EXEC",   "EXECUTE", "CREATE",
      "ALTER", "DROP", "GRANT",  "TRUNCATE", "REVOKE", "BEGIN", "COMMIT", "ROLLBACK"};
  return std::ranges::find_first_of(tokens, kWriting, is) == tokens.end();
}

}  // namespace compras::sql
