// A clerk saves a line of a new invoice and leaves it, which re-posts it, and is cut short at each
// statement in turn: killed, or stopped by a full disk. Whatever the moment, the invoice is either
// not stored, or posted, or marked as due in the books, which the next start finishes; deleting it
// then puts the books back as they were, for the next try.

#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "document/document_store.h"
#include "document/posting_due.h"
#include "entradas/invoice_rules.h"
#include "schema/administration.h"
#include "schema/all_tables.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/document_of_p1.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::IsEmpty;

// The child's count of statements before its death; negative while it is not counting.
int statements_left = -1;

int count_statement(unsigned, void*, void*, void*) {
  if (statements_left >= 0 && statements_left-- == 0) raise(SIGKILL);
  return 0;
}

int trace_statements(sqlite3* connection, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, count_statement, nullptr);
  return SQLITE_OK;
}

/// How the clerk's process ended.
enum Ended : int { completed = 0, save_failed = 1, repost_failed = 2, unnamed_failure = 3 };

/// 10 boxes of A1 into warehouse 1 on a new invoice of P1, then the re-post of leaving it.
[[noreturn]] void clerk(const std::filesystem::path& folder, const std::function<void()>& cut) {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(trace_statements));
  const auto db = Database::open(folder, all_tables());
  Session s(*db);
  start_session(s, folder);
  DocumentStore store(s, entradas::invoice_rules());
  Header header = document_of_p1();
  Line line = line_of_a1(10);
  cut();
  Ended ended = save_failed;
  try {
    if (store.save_line(header, line)) {
      ended = repost_failed;
      if (store.repost(header.key())) ended = completed;
    }
  } catch (const BooksUnusable& error) {
    // What the user is told names the books and what to do.
    const std::string said = error.what();
    if (said.find("datos.db") == std::string::npos || said.find("disco") == std::string::npos) {
      ended = unnamed_failure;
    }
  }
  _exit(ended);
}

struct CutPosting : testing::Test, Books {
  /// Runs the clerk in a process of its own, and answers how it ended: its exit status, or -1
  /// when it was killed.
  int run_clerk(const std::function<void()>& cut) {
    const pid_t child = fork();
    if (child == 0) clerk(folder.path(), cut);
    int status = 0;
    waitpid(child, &status, 0);
    db.forget_rows();
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
    EXPECT_TRUE(WIFEXITED(status)) << status;
    return WEXITSTATUS(status);
  }

  Decimal stock_of_a1() { return db.sum(exist.stock, exist.raiz == "A1" && exist.almacen == "1"); }

  /// The invoice is not stored, or posted, or marked as due; after the next start it is posted,
  /// and deleting it puts the books back as they were. Answers whether it was marked.
  bool check_books_and_finish() {
    const DocumentKey invoice{"A", 1};
    const bool stored = db.exists(lineaent);
    const bool marked = posting_due(s, entrada, invoice);
    EXPECT_TRUE(!marked || stored) << "a mark without its invoice";
    if (stored && !marked) {
      EXPECT_EQ(stock_of_a1(), stock_before + 10) << "stored and forgotten";
    }
    const Exemptions exempt{.instalments = {invoice}};
    EXPECT_THAT(BooksChecker(db).violations(exempt), IsEmpty());

    DocumentStore invoices(s, entradas::invoice_rules());
    EXPECT_TRUE(invoices.repost_due()) << said();
    db.forget_rows();
    EXPECT_FALSE(db.exists(cambiar));
    EXPECT_EQ(stock_of_a1(), stock_before + (stored ? 10 : 0));
    EXPECT_THAT(BooksChecker(db).violations(), IsEmpty());

    if (db.exists(entrada)) {
      EXPECT_TRUE(invoices.erase(invoice)) << said();
    }
    db.forget_rows();
    EXPECT_EQ(BooksChecker(db).figures(), figures_before);
    return marked;
  }

  const Decimal stock_before = stock_of_a1();
  const Figures figures_before = BooksChecker(db).figures();
};

TEST_F(CutPosting, AClerkKilledAtAnyStatementLeavesTheInvoicePostedOrMarked) {
  int marked = 0;
  int statement = 0;
  for (;; ++statement) {
    ASSERT_LT(statement, 1000);
    SCOPED_TRACE(testing::Message() << "killed at statement " << statement);
    const int ended = run_clerk([statement] { statements_left = statement; });
    marked += check_books_and_finish();
    if (ended != -1) {
      ASSERT_EQ(ended, completed);
      break;
    }
  }
  // Between the save's commit and the re-post's, a kill leaves the mark.
  EXPECT_GT(marked, 0) << statement << " statements";
}

// The size limit stops the writes of the log at each length in turn; the books file itself is far
// larger, so that a copy of the log into it fails too.
TEST_F(CutPosting, AFullDiskAtAnyPointLeavesTheInvoicePostedOrMarkedAndSaysWhatToDo) {
  constexpr rlim_t kStep = 4096;
  int marked = 0;
  int failed_reposts = 0;
  for (rlim_t limit = kStep;; limit += kStep) {
    ASSERT_LT(limit, 4096 * kStep);
    SCOPED_TRACE(testing::Message() << "files limited to " << limit << " bytes");
    const int ended = run_clerk([limit] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit size{limit, limit};
      setrlimit(RLIMIT_FSIZE, &size);
    });
    ASSERT_NE(ended, unnamed_failure);
    failed_reposts += ended == repost_failed;
    marked += check_books_and_finish();
    if (ended == completed) break;
  }
  EXPECT_GT(failed_reposts, 0);
  EXPECT_GT(marked, 0);
}

}  // namespace
}  // namespace compras::test
