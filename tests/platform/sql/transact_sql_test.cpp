/*
 * Checks two functions that work on the text of SQL: translate, which rewrites a statement for a
 * chosen dialect, and only_reads, which tells whether a text is one query that changes nothing.
 * Both take plain strings, so no database is opened.
 */
#include "platform/sql/transact_sql.h"

#include <gtest/gtest.h>

namespace compras::sql {
namespace {

TEST(TransactSql, IsPutIntoEachServersWords) {
  // Quoted text must pass through untouched: in the last case the column AÑO becomes "año" for
  // PostgreSQL, while AÑO, (NOLOCK) and @@SPID inside the literal stay as sent.
  const struct {
    std::string_view sent, postgres, oracle;
  } cases[] = {
      {"DELETE FACTURA WHERE EMPRESA=?", "DELETE FROM FACTURA WHERE EMPRESA=?",
       "DELETE FROM FACTURA WHERE EMPRESA=?"},
      {"delete from t", "delete from t", "delete from t"},
      {"SELECT @@SPID", "SELECT pg_backend_pid()",
       "SELECT TO_NUMBER(SYS_CONTEXT('USERENV', 'SID')) FROM DUAL"},
      {"EXEC sp_xxx_quitamsg", "SELECT * FROM sp_xxx_quitamsg()", "{CALL sp_xxx_quitamsg()}"},
      {"EXEC p ?, ?", "SELECT * FROM p(?, ?)", "{CALL p(?, ?)}"},
      {"SELECT AÑO FROM t(nolock)WHERE x='AÑO (NOLOCK) @@SPID'",
       "SELECT \"año\" FROM t WHERE x='AÑO (NOLOCK) @@SPID'",
       "SELECT AÑO FROM t WHERE x='AÑO (NOLOCK) @@SPID'"},
  };
  for (const auto& [sent, postgres, oracle] : cases) {
    EXPECT_EQ(translate(sent, Dialect::transact_sql), sent);
    EXPECT_EQ(translate(sent, Dialect::postgresql), postgres);
    EXPECT_EQ(translate(sent, Dialect::oracle), oracle);
  }
}

TEST(TransactSql, OnlyASingleQueryCountsAsReading) {
  for (const char* query :
       {"select 1;", "SELECT 'a; DELETE' FROM t", "WITH x AS (SELECT 1) SELECT 2"}) {
    EXPECT_TRUE(only_reads(query)) << query;
  }
  // The last two end a string in PostgreSQL's own ways, E'\'' and $$'$$. A scanner that knew just
  // plain quotes would take the COMMIT after them for quoted text.
  for (const char* other :
       {"", "DELETE t", "SELECT 1; SET x=1", "SELECT 1 DROP TABLE t", "SELECT * INTO u FROM t",
        "WITH x AS (DELETE FROM t) SELECT 1", "SELECT E'\\''; COMMIT; DELETE FROM t --'",
        "SELECT $$'$$; COMMIT --'"}) {
    EXPECT_FALSE(only_reads(other)) << other;
  }
}

}  // namespace
}  // namespace compras::sql
