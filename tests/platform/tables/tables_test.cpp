/*
 * Tests typed tables kept in an SQLite file: how values are stored, how cursors seek and stay up
 * to date, how transactions nest, and what happens when a folder is opened with other table
 * definitions or a damaged file. The fixture opens a database in a scratch folder and sets a
 * cursor on it. Calling open() again gives a second connection to the same file, and
 * in_other_process gives one in a forked child, which is how visibility, locks and crashes are
 * checked from outside.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "platform/sql/sqlite_connection.h"
#include "platform/tables/cursor.h"
#include "support/scratch_folder.h"

namespace compras {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Piezas : Table {
  Piezas() : Table("piezas") {}
  TextColumn empresa = text("empresa", 4);
  TextColumn codigo = text("codigo", 4);
  IntColumn year = whole("año");
  DecimalColumn precio = number("precio", 10, 2);
  DateColumn fecha = date("fecha");
  BoolColumn activa = logical("activa");
  BlobColumn foto = blob("foto");
  // Stored as the columns gasto1 and gasto2 but indexed from 0, so gasto[1] is gasto2.
  Family<Decimal, 2> gasto = amounts<2>("gasto");
  Index by_codigo = index("codigo", {empresa, codigo});
  Index by_precio = index("precio", {empresa, precio});
} const piezas;

// Inherits the table name "piezas", so a folder made with the narrower definition is opened as the
// same table with one column more.
struct WiderPiezas : Piezas {
  TextColumn nota = memo("nota");
} const wider_piezas;

/// The same table in a later version, which keeps its code as its key.
struct KeyedPiezas : Table {
  KeyedPiezas() : Table("piezas") {}
  TextColumn empresa = text("empresa", 4);
  TextColumn codigo = text("codigo", 4);
  Index by_codigo = key("codigo", {empresa, codigo});
} const keyed_piezas;

class Tables : public testing::Test {
 protected:
  std::unique_ptr<Database> open() { return Database::open(folder.path(), {&piezas}); }

  void add(const char* empresa, const char* codigo, Decimal precio = 0) {
    db->insert(piezas, {piezas.empresa = empresa, piezas.codigo = codigo, piezas.precio = precio});
  }

  /// Runs `work` in another process, on its own connection; answers its wait status.
  int in_other_process(const std::function<int(Database&)>& work) {
    const pid_t child = fork();
    // The child opens its own database because an SQLite connection must not be carried across a
    // fork. _exit skips the fixture's destructors, so the child does not remove the folder that
    // the parent still uses. An exit status keeps 8 bits, so work must answer 0 to 255.
    if (child == 0) _exit(work(*open()));
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  // The order matters: open() needs the folder, and the cursor needs the database. Destruction
  // runs the other way round.
  test::ScratchFolder folder;
  std::unique_ptr<Database> db = open();
  Cursor cursor{*db, piezas};
};

TEST_F(Tables, StoreTheDocumentedForms) {
  const Blob picture{std::string("\0\xFF", 2)};
  cursor.insert({piezas.codigo = "ÑU  ", piezas.empresa = "ÑANDÚ", piezas.precio = 12.495_d,
                 piezas.fecha = Date(2026, 1, 15), piezas.activa = true, piezas.foto = picture,
                 piezas.gasto[1] = Decimal{1} / 3});
  // quote() shows the storage type: '12.5' is text, while 1 and 0 are numbers. Text is cut by
  // characters, not bytes, so ÑANDÚ keeps ÑAND, and trailing blanks go. 12.495 is rounded to 12.50
  // and stored without its last zero, and columns that were not given hold 0.
  const auto stored = db->query(
      "SELECT empresa||'|'||codigo||'|'||quote(precio)||'|'||fecha||'|'||quote(activa)||'|'||"
      "quote(\"año\")||'|'||gasto1||'|'||gasto2 FROM piezas");
  EXPECT_EQ(as<std::string>(stored.scalar()), "ÑAND|ÑU|'12.5'|2026-01-15|1|0|0|0.3333333333");
  // Trailing blanks and zeros do not count in a comparison, though a mere prefix such as "Ñ" does
  // not match. After a failed find the cursor reads empty values, hence the price 0 below.
  ASSERT_TRUE(cursor.find(piezas.codigo == "ÑU " && piezas.precio == 12.50_d));
  EXPECT_EQ(cursor[piezas.foto], picture);
  EXPECT_FALSE(cursor.find(piezas.codigo == "Ñ"));
  EXPECT_EQ(cursor[piezas.precio], 0);
}

TEST_F(Tables, NumbersSortAndAddUpExactly) {
  // Prices are stored as text, where "10" would sort before "9", and binary floating point would
  // not add 0.1 and 0.2 exactly. The sum is 0.1 + 10 - 3 + 9 + 0.2 = 16.3.
  for (const Decimal& precio : {0.1_d, 10_d, -3_d, 9_d, 0.2_d}) add("1", "", precio);
  std::vector<Decimal> sorted;
  for (Cursor& row : cursor.scan(piezas.precio < 9.5_d, piezas.by_precio)) {
    sorted.push_back(row[piezas.precio]);
  }
  EXPECT_THAT(sorted, ElementsAre(-3, 0.1_d, 0.2_d, 9));
  EXPECT_EQ(db->sum(piezas.precio), 16.3_d);
  EXPECT_EQ(db->max(piezas.precio), 10);
  EXPECT_EQ(db->sum(piezas.precio, piezas.empresa == "2"), 0);
}

TEST_F(Tables, SeeksAndStepsStayWithinTheFilter) {
  // Records 1 to 4 are D, B, B and F, so the index order within "2" is 2, 3, 1, 4, with equal keys
  // in record order. Z and A become records 5 and 6, outside the view.
  for (const char* codigo : {"D", "B", "B", "F"}) add("2", codigo);
  add("1", "Z");
  add("3", "A");
  const ScopedView view(cursor, &piezas.by_codigo, piezas.empresa == "2");

  using enum Cursor::Seek;
  const struct {
    Values key;
    Cursor::Seek where;
    // 0 means that the cursor stands on no record.
    RecordId lands_on;
  } cases[] = {
      {{"2", "B "}, exact, 2},     {{"2", "C"}, exact, 0},   {{"2", "C"}, at_or_after, 1},
      {{"2", "D"}, after, 4},      {{"2", "F"}, after, 0},   {{"2", "D"}, before, 3},
      {{"2", "B"}, before, 0},     {{"1", "Z"}, after, 2},   {{"3", "A"}, before, 4},
      {{"3", ""}, at_or_after, 0}, {{"2"}, at_or_before, 4}, {{"2"}, after, 0},
  };
  for (const auto& c : cases) {
    cursor.seek(c.key, c.where);
    EXPECT_EQ(cursor.record(), c.lands_on) << "case " << &c - cases;
  }

  std::vector<RecordId> walk;
  // From past the end, previous() returns to the last record, so 4 appears twice in the walk.
  for (cursor.first(); !cursor.at_end(); cursor.next()) walk.push_back(cursor.record());
  while (cursor.previous()) walk.push_back(cursor.record());
  EXPECT_THAT(walk, ElementsAre(2, 3, 1, 4, 4, 1, 3, 2));
}

TEST_F(Tables, ACursorNeverShowsAStaleValue) {
  cursor.insert({piezas.precio = 1});
  Cursor other(*db, piezas);
  other.first();
  EXPECT_EQ(other[piezas.precio], 1);
  db->transact_if([&] {
    cursor.update({piezas.precio = 2});
    EXPECT_EQ(other[piezas.precio], 2);
    // False undoes the transaction, so the other cursor must drop the 2 it has just read.
    return false;
  });
  EXPECT_EQ(other[piezas.precio], 1);

  // This change comes through another connection, so this one is not told of it directly; the
  // value read inside the next transaction must still be the new one.
  open()->update(piezas, {piezas.precio = 3}, {});
  db->transact([&] { EXPECT_EQ(other[piezas.precio], 3); });

  cursor.erase();
  cursor.insert({piezas.precio = 4});
  // The new row must not be taken for the erased one: the other cursor reads an empty value, and
  // its update is refused.
  EXPECT_EQ(other[piezas.precio], 0);
  EXPECT_THROW(other.update({piezas.precio = 5}), DatabaseError);
}

TEST_F(Tables, NestedTransactionsUndoTheirOwnPartAndDeferTasks) {
  Int rows_when_told = -1;
  const auto failing_step = [&] {
    add("1", "B");
    throw std::runtime_error("");
  };
  db->transact([&] {
    add("1", "A");
    // Counting through a second connection shows committed rows alone. The answer 2 therefore
    // proves that the task waited for the outer commit and that B was undone while A and C stayed.
    db->after_transaction([&] { rows_when_told = open()->count(piezas); });
    EXPECT_THROW(db->transact(failing_step), std::runtime_error);
    add("1", "C");
  });
  EXPECT_EQ(rows_when_told, 2);
}

TEST_F(Tables, AProcessKilledInATransactionLeavesNothingAndNoLock) {
  db.reset();
  const int status = in_other_process([](Database& other) {
    const auto lock = other.locks().lock_file(piezas);
    other.insert(piezas, {piezas.codigo = "SI"});
    other.transact([&] {
      // More than the page cache holds, so that part of it reaches the disk.
      for (int k = 0; k < 50; ++k)
        other.insert(piezas, {piezas.foto = Blob{std::string(1 << 20, 'x')}});
      // SIGKILL cannot be caught, so neither a rollback nor the release of the lock runs in the
      // child. The next open() must undo the part already on disk, and the system must have freed
      // the lock.
      raise(SIGKILL);
    });
    return 0;
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  db = open();
  EXPECT_EQ(db->count(piezas), 1);
  EXPECT_TRUE(db->locks().lock_file(piezas));
}

TEST_F(Tables, LocksExcludeOtherProcessesOnly) {
  // One digit each for the file, record 7 and record 8.
  const auto granted_elsewhere = [&] {
    // The locks are dropped at the end of each statement, so the child's own file lock does not
    // affect its record locks. The highest answer, 111, fits in an exit status.
    const int status = in_other_process([](Database& other) {
      const bool file = other.locks().lock_file(piezas) != nullptr;
      const bool seven = other.locks().lock_record(piezas, 7) != nullptr;
      const bool eight = other.locks().lock_record(piezas, 8) != nullptr;
      return file * 100 + seven * 10 + eight;
    });
    return WEXITSTATUS(status);
  };
  auto record = db->locks().lock_record(piezas, 7);
  EXPECT_EQ(granted_elsewhere(), 1);
  // Granted although this process already holds record 7: its own locks do not stand in its way,
  // whereas another process is refused the file on account of that record.
  auto file = db->locks().lock_file(piezas);
  ASSERT_TRUE(file);
  EXPECT_TRUE(db->locks().lock_record(piezas, 8));
  EXPECT_EQ(granted_elsewhere(), 0);
  file.reset();
  EXPECT_EQ(granted_elsewhere(), 1);
  record.reset();
  EXPECT_EQ(granted_elsewhere(), 111);
}

TEST_F(Tables, AnExistingFolderGainsNewColumns) {
  add("1", "A");
  db = Database::open(folder.path(), {&wider_piezas});
  Cursor wider(*db, wider_piezas);
  ASSERT_TRUE(wider.find(wider_piezas.nota == ""));
  EXPECT_EQ(wider[wider_piezas.codigo], "A");
}

// The books keep a table's key: a second row of one key is refused. In older books its plain index
// becomes the key once no two rows share one; until then they open and work as they did.
TEST_F(Tables, TheBooksKeepATablesKey) {
  add("1", "A");
  add("1", "A");
  const auto add_keyed = [&](const char* empresa) {
    db->insert(keyed_piezas, {keyed_piezas.empresa = empresa, keyed_piezas.codigo = "A"});
  };
  db = Database::open(folder.path(), {&keyed_piezas});
  // Two equal rows keep the index plain, so a third is still accepted.
  EXPECT_NO_THROW(add_keyed("1"));

  // Leaves record 1 alone. With no duplicates, the next open can turn the index into a key.
  db->erase(keyed_piezas, keyed_piezas.codigo == "A" && Condition{"id>?", {Int(1)}});
  db = Database::open(folder.path(), {&keyed_piezas});
  EXPECT_THROW(add_keyed("1"), DatabaseError);
  EXPECT_NO_THROW(add_keyed("2"));
  EXPECT_EQ(db->count(keyed_piezas, keyed_piezas.codigo == "A"), 2);

  // New books have the key from the start.
  test::ScratchFolder other;
  const std::unique_ptr<Database> fresh = Database::open(other.path(), {&keyed_piezas});
  fresh->insert(keyed_piezas, {keyed_piezas.empresa = "1", keyed_piezas.codigo = "B"});
  EXPECT_THROW(fresh->insert(keyed_piezas, {keyed_piezas.empresa = "1", keyed_piezas.codigo = "B"}),
               DatabaseError);
}

TEST_F(Tables, ADamagedOrForeignFileIsRefusedAndLeftAlone) {
  const auto file = folder / "datos.db";
  const auto contents = [&] { return (std::stringstream() << std::ifstream(file).rdbuf()).str(); };
  // These run in order on the same file, which is cut short, then overwritten with text, then
  // replaced by a valid database with another program's table.
  const std::function<void()> spoilers[] = {
      [&] { std::filesystem::resize_file(file, file_size(file) - 4096); },
      [&] { std::ofstream(file) << std::string(5000, 'x'); },
      [&] {
        std::filesystem::remove(file);
        ASSERT_TRUE(sql::SqliteConnection(file).run("CREATE TABLE recetas (nombre)"));
      },
  };
  db.reset();
  for (const auto& spoil : spoilers) {
    spoil();
    const std::string before = contents();
    EXPECT_THAT([&] { open(); }, ThrowsMessage<DatabaseError>(HasSubstr("datos.db")));
    // A refused file must keep its bytes, so open() may neither repair it nor add tables to it.
    EXPECT_TRUE(contents() == before);
  }
}

TEST_F(Tables, StoredStatementsMayOnlyRead) {
  add("1", "?");
  sql::Connection& connection = db->connection();
  // The ? between quotes is text; ?m.e is the one parameter and takes "1".
  const auto found =
      connection.read("SELECT * FROM piezas WHERE codigo='?' AND empresa=?m.e", {"1"});
  EXPECT_EQ(found.at(0, "CODIGO"), Value("?"));
  for (const char* statement : {"DELETE FROM piezas", "SELECT 1; DELETE FROM piezas",
                                "ATTACH ':memory:' AS otra", "PRAGMA synchronous=OFF"}) {
    EXPECT_FALSE(connection.read(statement)) << statement;
  }
  EXPECT_EQ(db->count(piezas), 1);
}

}  // namespace
}  // namespace compras
