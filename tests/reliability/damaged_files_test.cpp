// Files that people exchange and edit, damaged byte by byte: table files, a portable terminal's
// file, report formats and the configuration. Each is read or refused with a message, and the
// books stay sound. The damage is seeded: DAMAGE_SEED=n tries other damage.

#include <gmock/gmock.h>

#include <fstream>
#include <random>
#include <sstream>

#include "context/config.h"
#include "document/document_store.h"
#include "document/line_amounts.h"
#include "entradas/invoice_rules.h"
#include "entradas/terminal_import.h"
#include "host/storage.h"
#include "intake/demo_tables.h"
#include "intake/intake_run.h"
#include "platform/os/file.h"
#include "platform/reports/layout.h"
#include "platform/tables/dbf/dbf_table.h"
#include "schema/all_tables.h"
#include "screenkit/printing/shipped_formats.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/document_of_p1.h"

namespace compras::test {
namespace {

using testing::IsEmpty;

// Read in binary, so zero bytes and line ends come back as they are. A file that cannot be opened
// gives an empty text.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The temporary stream is closed at the end of the statement, so the reader that comes next finds
// the file complete.
void replace_file(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Changes, inserts or removes a few bytes, or cuts the end off.
class Damage {
 public:
  explicit Damage(unsigned seed) : random_(seed) {}

  std::string operator()(std::string bytes) {
    // The length is passed because the text begins with a zero byte, where a plain literal would
    // end.
    constexpr std::string_view kNoise("\0\x1A\r\n\xFF\x80\xC3 *.-09AZ=|{}[]#", 23);
    // A cut at position 0 empties the text; the loop then stops, as there is no position left to
    // pick.
    for (int edits = pick(1, 4); edits > 0 && !bytes.empty(); --edits) {
      const std::size_t at = pick(0, static_cast<int>(bytes.size()) - 1);
      const char noise = chance(50) ? kNoise[pick(0, kNoise.size() - 1)] : char(pick(0, 255));
      // pick gives 0 to 4, so overwriting a byte, with 3 and 4, is twice as likely as each of the
      // other edits.
      switch (pick(0, 4)) {
        case 0:
          bytes.resize(at);
          break;
        case 1:
          bytes.insert(at, pick(1, 3), noise);
          break;
        case 2:
          bytes.erase(at, pick(1, 3));
          break;
        default:
          bytes[at] = noise;
      }
    }
    return bytes;
  }

  // Both ends can come out. Each call advances the one generator, so a round's damage depends on
  // the rounds before it and cannot be repeated alone.
  int pick(int from, int to) { return std::uniform_int_distribution(from, to)(random_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }

 private:
  std::mt19937 random_;
};

struct DamagedFiles : testing::Test, Books {
  // Without the variable each run starts from the same seed. A value that does not begin with a
  // number makes stoul throw.
  static unsigned seed() {
    const char* chosen = std::getenv("DAMAGE_SEED");
    return chosen ? static_cast<unsigned>(std::stoul(chosen)) : 20260117;
  }

  // Declared first because the trace and the damage are both initialised from it. The trace lasts
  // as long as the fixture, so a failure names the seed to repeat.
  const unsigned chosen = seed();
  const testing::ScopedTrace trace{__FILE__, __LINE__, "DAMAGE_SEED=" + std::to_string(chosen)};
  Damage damage{chosen};
};

TEST_F(DamagedFiles, ATableFileIsReadOrRefusedWithItsName) {
  const auto file = folder / "piezas.dbf";
  const auto memos = folder / "piezas.fpt";
  DbfTable table{{{"codigo", ColumnType::text, 10},
                  {"precio", ColumnType::number, 12, 4},
                  {"fecha", ColumnType::date},
                  {"activa", ColumnType::logical},
                  {"nota", ColumnType::memo}},
                 {}};
  // Row 0 gets an empty memo, the others 40 to 200 characters.
  for (int row = 0; row < 6; ++row) {
    table.rows.push_back({"P" + std::to_string(row), Decimal(row) / 3, Date(2026, 1, row + 1),
                          row % 2 == 0, std::string(row * 40, 'n')});
  }
  write_dbf(file, table);
  const std::string good = contents(file);
  const std::string good_memos = contents(memos);
  int read = 0;
  for (int round = 0; round < 600; ++round) {
    // Both files are written afresh from the good copies, so damage does not pile up. In 0.3 x 0.6
    // = 18 % of the rounds, about 108 of 600, both are left whole, well over the 50 reads asked
    // for below.
    replace_file(file, damage.chance(70) ? damage(good) : good);
    replace_file(memos, damage.chance(40) ? damage(good_memos) : good_memos);
    try {
      // Only FileError is caught: any other exception fails the test.
      read += !read_dbf(file).columns.empty();
    } catch (const FileError& error) {
      ASSERT_THAT(error.what(), testing::HasSubstr("piezas")) << "round " << round;
    }
  }
  EXPECT_GT(read, 50);
}

TEST_F(DamagedFiles, AnImportTableIsTakenInOrRefusedAndTheBooksHold) {
  write_demo_import_tables(folder.path());
  const auto file = folder / "FACTURAS_PROVEEDOR.dbf";
  const std::string good = contents(file);
  int taken_in = 0;
  for (int round = 0; round < 150; ++round) {
    replace_file(file, damage(good));
    // What a round takes in stays in the books for the next ones, and the check after the loop
    // covers them together.
    const IntakeResult result = run_intake(s, supplier_intake(), "FACTURAS_PROVEEDOR");
    taken_in += result.refusal.empty();
    s.m_error.clear();
  }
  db.forget_rows();
  EXPECT_THAT(BooksChecker(db).violations(), IsEmpty());
  EXPECT_GT(taken_in, 0);
}

TEST_F(DamagedFiles, ATerminalsFileBecomesLinesOrIsRefused) {
  DocumentStore invoices(s, entradas::invoice_rules());
  Header header;
  header.serie = "A";
  header.en_euro = true;
  header.supplier = "P1";
  header.pago = "30";
  Line line{.raiz = "A1", .almacen = "1", .cantidad = 2, .a_pre_s = 10};
  total_from_price(line, header.cambio);
  ASSERT_TRUE(invoices.save_line(header, line)) << said();
  const std::string a1 = "A1" + std::string(15, ' ');
  // Three records of three lines each; the first line of a record is padded to 17 characters, A1
  // with 15 spaces and ZZFAM010201 with 6.
  const std::string good = a1 + "\r\n250120\r\n3\r\n" + a1 + "\r\n100050\r\n2\r\n" + "ZZFAM010201" +
                           std::string(6, ' ') + "\r\n100100\r\n4\r\n";
  int imported = 0;
  for (int round = 0; round < 300; ++round) {
    const entradas::TerminalFile read = entradas::read_terminal_file(damage(good));
    // A refused file is not imported, so the round has nothing to check.
    if (!read.refusal.empty()) continue;
    imported += entradas::import_records(s, header.key(), "1", read.records, "DATOS.PTL");
    s.m_error.clear();
    db.forget_rows();
    // The instalments are exempt while the invoice waits for its re-post; the check after repost
    // does without the exemption.
    ASSERT_THAT(BooksChecker(db).violations({.instalments = {header.key()}}), IsEmpty())
        << "round " << round;
  }
  ASSERT_TRUE(invoices.repost(header.key())) << said();
  db.forget_rows();
  EXPECT_THAT(BooksChecker(db).violations(), IsEmpty());
  EXPECT_GT(imported, 20);
}

TEST_F(DamagedFiles, AReportFormatIsReadOrRefusedWithItsLine) {
  int read = 0;
  for (const ShippedFormat& format : shipped_formats()) {
    for (int round = 0; round < 150; ++round) {
      try {
        // The format is parsed from memory; formato.txt is only the name that the message must
        // repeat.
        read +=
            !reports::parse_layout(damage(std::string(format.text)), "formato.txt").detail.empty();
      } catch (const FileError& error) {
        ASSERT_THAT(error.what(), testing::HasSubstr("formato.txt")) << format.base;
      }
    }
  }
  EXPECT_GT(read, 100);
}

TEST_F(DamagedFiles, AConfigurationFileOpensTheBooksOrSaysWhy) {
  const std::string good =
      "# Puesto 3\r\nSYS_BD=0\r\nSYS_FORMATOS=formatos\r\nSYS_NUM_EXTS=2\r\n"
      "DVCLIENTE=TOLVIN\r\nODBC=Driver=PostgreSQL;Server=localhost\r\n";
  int opened = 0;
  for (int round = 0; round < 200; ++round) {
    replace_file(folder / kConfigFile, damage(good));
    const std::string mode = leecfgex("SYS_BD", folder / kConfigFile);
    // A damaged file that asks for a server would only try to reach it.
    if (mode == "1" || mode == "2") continue;
    try {
      opened += open_storage({.datos = folder.path()}).tables != nullptr;
    } catch (const StartError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(kConfigFile));
    }
    // The values are thrown away: the point is only that each lookup returns instead of throwing.
    for (const char* key : {"SYS_FORMATOS", "SYS_NUM_EXTS", "DVCLIENTE", "ODBC"}) {
      static_cast<void>(leecfg(s, key));
    }
  }
  EXPECT_GT(opened, 100);
}

// The books themselves: a save on them says what is wrong with datos.db and what to do.
TEST(DamagedBooks, ASaveOnBooksThatCannotTakeItNamesTheFileAndWhatToDo) {
  const auto overwrite_lines_indexes = [](const std::filesystem::path& folder, Database& db) {
    // Moves the write-ahead log into datos.db and empties it, so that no copy of a page in the log
    // hides the damage. A failed ASSERT leaves only this lambda, not the test.
    ASSERT_TRUE(db.connection().run("PRAGMA wal_checkpoint(TRUNCATE)"));
    const sql::Result pages =
        db.query("SELECT rootpage FROM sqlite_schema WHERE tbl_name='lineaent' AND type='index'");
    const Int page_size = as<Int>(db.query("SELECT page_size FROM pragma_page_size").scalar());
    std::fstream file(folder / "datos.db", std::ios::binary | std::ios::in | std::ios::out);
    for (const Values& row : pages.rows) {
      // SQLite counts pages from 1, so page 3 starts at 2 x page_size.
      file.seekp((as<Int>(row.at(0)) - 1) * page_size);
      file << std::string(page_size, '\xFF');
    }
  };
  const auto read_only = [](const std::filesystem::path&, Database& db) {
    // query_only binds this connection and not the file, so the session below must be opened on
    // the same Database.
    ASSERT_TRUE(db.connection().run("PRAGMA query_only=1"));
  };
  const struct {
    std::function<void(const std::filesystem::path&, Database&)> harm;
    std::string said;
  } cases[] = {
      {overwrite_lines_indexes, "está dañado. No siga trabajando en él: restaure la última copia"},
      {read_only, "es de solo lectura. Dé permiso de escritura sobre el fichero y su carpeta"},
  };
  for (const auto& [harm, said] : cases) {
    SCOPED_TRACE(said);
    // New books for each case, so that the harm done in one does not reach the next.
    const Books books;
    const auto db = Database::open(books.folder.path(), schema::all_tables());
    harm(books.folder.path(), *db);
    Session s(*db);
    start_session(s, books.folder.path());
    Header header = document_of_p1();
    Line line = line_of_a1(1);
    try {
      static_cast<void>(DocumentStore(s, entradas::invoice_rules()).save_line(header, line));
      // Reached whether save_line answers true or false: a plain refusal is not enough here, it
      // has to throw.
      ADD_FAILURE() << "saved";
    } catch (const BooksUnusable& error) {
      EXPECT_THAT(error.what(),
                  testing::AllOf(testing::HasSubstr("datos.db (en " + books.folder.path().string()),
                                 testing::HasSubstr(said)));
    }
  }
}

}  // namespace
}  // namespace compras::test
