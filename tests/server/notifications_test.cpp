/*
 * Feeds ODBC-style strings through `libpq_settings` and has libpq itself parse the result, so that
 * the quoting is judged by the reader it is meant for and not by comparing text.
 */
#include "server/notifications.h"

#include <gmock/gmock.h>
#include <libpq-fe.h>

#include <map>
#include <string>

namespace compras {
namespace {

/// What PostgreSQL's client library reads from the settings that we give it.
std::map<std::string, std::string> read_by_libpq(const std::string& settings) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(settings.c_str(), &error);
  if (options == nullptr) {
    // The text is copied before it is freed; libpq can leave `error` null when it runs out of
    // memory.
    const std::string why = error != nullptr ? error : "?";
    PQfreemem(error);
    throw std::runtime_error(why);
  }
  std::map<std::string, std::string> read;
  for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
    if (option->val != nullptr) read[option->keyword] = option->val;
  }
  PQconninfoFree(options);
  return read;
}

TEST(LibpqSettings, TakeEveryValueThatOdbcCanQuote) {
  struct Case {
    std::string odbc;
    std::string password;
  };
  // Inside ODBC braces a semicolon is plain text, `}}` stands for one `}` and blanks are kept,
  // while outside them blanks are trimmed: `{a;b}}c}` gives `a;b}c`, and ` padded ` gives
  // `padded`.
  for (const Case& given : std::initializer_list<Case>{
           {"Pwd=plain", "plain"},
           {"Pwd= padded ;", "padded"},
           {"Pwd={a;b}}c}", "a;b}c"},
           {"Pwd={}}}", "}"},
           {"Pwd={x=1 {y}", "x=1 {y"},
           {"Pwd={ it's \\ }", " it's \\ "},
           {"Pwd={a;b}}c} ;", "a;b}c"},
       }) {
    SCOPED_TRACE(given.odbc);
    const std::string odbc = "Driver=PostgreSQL Unicode;Servername=/tmp/s;" + given.odbc +
                             ";Database={base;de=prueba}}};Uid={u}}}";
    const auto read = read_by_libpq(libpq_settings(odbc));
    EXPECT_EQ(read.at("password"), given.password);
    EXPECT_EQ(read.at("host"), "/tmp/s");
    EXPECT_EQ(read.at("dbname"), "base;de=prueba}");
    EXPECT_EQ(read.at("user"), "u}");
    EXPECT_FALSE(read.contains("driver"));
  }
}

}  // namespace
}  // namespace compras
