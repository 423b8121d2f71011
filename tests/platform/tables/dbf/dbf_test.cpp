/*
 * Checks the reading and writing of DBF tables and their memo files against a second
 * implementation, driven by Python scripts, so that a mistake shared by the reader and the writer
 * still shows. The scripts or the writer put files in a scratch folder, some tests then alter
 * bytes in them, and read_dbf or DbfReader reads the result. Later tests cover the order of a
 * commit's steps, the search for a file by name, and damaged input, which has to end in a
 * FileError that names the file.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>
#include <random>

#include "platform/tables/dbf/dbf_reader.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/tables/dbf/dbf_writer.h"
#include "support/dbf_tool.h"
#include "support/scratch_folder.h"

namespace compras {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Dbf : public testing::Test {
 protected:
  // Answers what the script prints. Bare file names in a script refer to the scratch folder, so
  // they meet the files that put and write_memo leave there.
  std::string tool(std::string_view script) { return test::run_dbf_tool(folder_.path(), script); }
  void put(const fs::path& name, std::string_view bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // Overwrites as many bytes as it is given, so the file keeps its length unless the patch runs
  // past the end. The offset must lie within the file, or replace throws.
  void patch(const fs::path& name, std::size_t offset, std::string_view bytes) {
    put(name, read_file(folder_ / name).replace(offset, bytes.size(), bytes));
  }
  void write_memo(const fs::path& name, const std::string& text) {
    write_dbf(folder_ / name, {{{"nota", ColumnType::memo}}, {{text}}});
  }
  Value read_memo(const fs::path& name) { return read_dbf(folder_ / name).rows.at(0).at(0); }

  /// One table of each header version that has memos, named by the version.
  void make_samples() {
    // The names are lower-case hexadecimal, so 0xF5 gives f5.dbf. Row 1, counted from 0, is marked
    // as deleted, and the long memo takes 5 bytes times 200 = 1000 in either code page, too many
    // for one 512-byte block.
    tool(R"(
data = [('Cañón ÑÜ¿º', -1234.5, date(2026, 2, 28), True, 'Año\r\n' * 200),
        ('borrada', 1, date(2000, 1, 1), True, 'x'),
        ('', None, None, None, '')]
for version, page in (0x83, 'cp850'), (0xF5, 'cp1252'), (0x30, 'cp850'):
    create('%x.dbf' % version, 'Nombre C(12); precio N(9,2); fecha D; euros L; nota M', data,
           version, page, deleted=[1]))");
  }

  test::ScratchFolder folder_;
};

TEST_F(Dbf, ReadsEachHeaderVersionOfAnotherTool) {
  make_samples();
  std::string long_memo;
  for (int k = 0; k < 200; ++k) long_memo += "Año\r\n";
  for (const char* name : {"83.dbf", "f5.dbf", "30.dbf"}) {
    SCOPED_TRACE(name);
    const DbfTable table = read_dbf(folder_ / name);
    // Two of the three rows return: the deleted one is skipped. Missing values come back as the
    // empty value of their type, not as null; null is the answer for a column that does not exist.
    EXPECT_THAT(table.rows,
                ElementsAre(Values{"Cañón ÑÜ¿º"s, -1234.5_d, Date(2026, 2, 28), true, long_memo},
                            Values{""s, Decimal{}, Date{}, false, ""s}));
    EXPECT_EQ(table.columns[1], (DbfColumn{"precio", ColumnType::number, 9, 2}));
    EXPECT_EQ(table.cell(table.rows[0], "EUROS"), Value(true));
    EXPECT_TRUE(is_null(table.cell(table.rows[0], "ninguna")));
  }
}

TEST_F(Dbf, ReadsBinaryFields) {
  tool(R"(create('t.dbf', 'i I; y Y; b B; t T; f F(10,3); g G; n C(3) null', [
    (-7, Decimal('-12.3456'), 1.15, datetime(2026, 1, 15, 23, 59), 0.125, b'\0\x1a\xff', 'abc'),
    (0, Decimal(0), 2.5e-7, None, None, b'', dbf.Null)], 0x30))");
  // The time of day is dropped, not rounded, so 23:59 stays on the 15th. The binary double 1.15
  // has to come back as the exact decimal, and a blob may hold zero bytes and 0x1A without ending
  // there.
  EXPECT_THAT(
      read_dbf(folder_ / "t.dbf").rows,
      ElementsAre(Values{Decimal(-7), -12.3456_d, 1.15_d, Date(2026, 1, 15), 0.125_d,
                         Blob{"\0\x1A\xFF"s}, "abc"s},
                  Values{Decimal{}, Decimal{}, 0.00000025_d, Date{}, Decimal{}, Blob{}, ""s}));
}

TEST_F(Dbf, ReadsMemosThatBeginWithTheirLength) {
  tool("create('t.dbf', 'nota M', [('.',)], 0x83)");
  patch("t.dbf", 0, "\x8B");
  patch("t.dbt", 20, "\0\2"s);
  // The length 0x0B = 11 counts the 8 bytes before the text as well, which leaves 3 for the text:
  // "a", 0x1A, "z". So "junk" is left out, and 0x1A does not end a memo of this kind.
  patch("t.dbt", 512, "\xFF\xFF\x08\0\x0B\0\0\0a\x1Azjunk"s);
  EXPECT_EQ(read_memo("t.dbf"), Value("a\x1Az"s));
}

TEST_F(Dbf, AnotherToolReadsWhatWeWrite) {
  // Both long names shorten to the same ten characters, "descripcio", so the second is stored as
  // "descripci2" to keep the names distinct.
  const DbfColumns columns{{"descripcion_a", ColumnType::text, 8},
                           {"descripcion_b", ColumnType::memo},
                           {"precio", ColumnType::number, 8, 2},
                           {"linea", ColumnType::whole, 4},
                           {"fecha", ColumnType::date},
                           {"euros", ColumnType::logical}};
  for (const CodePage page : {CodePage::cp1252, CodePage::cp850}) {
    DbfWriter file(folder_ / (page == CodePage::cp850 ? "850.dbf" : "1252.dbf"), columns, page);
    file.add({"Ñandú €"s, std::string(56, 'x'), -2.675_d, Int{12}, Date(2026, 1, 15), true});
    file.add({Null{}, "¿Qué?"s, Null{}, Null{}, Null{}, Null{}});
    file.commit();
  }
  // Shared by both pages, which differ just in the first field, where cp850 has no € and writes
  // "?". The price -2.675 rounds away from zero to -2.68, and nulls are stored as blanks, zeros or
  // false, except dates, which stay empty.
  const std::string rest = fmt::format(
      "'{}', -2.68, 12, datetime.date(2026, 1, 15), True), "
      "('        ', '¿Qué?', 0.0, 0, None, False)]\n",
      std::string(56, 'x'));
  EXPECT_EQ(tool("print(rows('1252.dbf')); print(rows('850.dbf'))"),
            "[('Ñandú € ', " + rest + "[('Ñandú ? ', " + rest);
  EXPECT_EQ(read_dbf(folder_ / "850.dbf").columns[1].name, "descripci2");
}

TEST_F(Dbf, BothCodePagesAgreeWithPythons) {
  std::string bytes;
  for (int byte = 32; byte < 256; ++byte) bytes += static_cast<char>(byte);
  const std::string latin = to_utf8(bytes, CodePage::cp1252);
  const std::string dos = to_utf8(bytes, CodePage::cp850);
  // Bytes that a page leaves undefined decode to nothing with 'ignore', so chr(byte) stands in for
  // them. to_utf8 must do the same, or the way back through from_utf8 would lose those bytes.
  EXPECT_EQ(latin + dos, tool(R"(
for page in 'cp1252', 'cp850':
    for byte in range(32, 256): print(bytes([byte]).decode(page, 'ignore') or chr(byte), end=''))"));
  EXPECT_EQ(from_utf8(latin, CodePage::cp1252), bytes);
  EXPECT_EQ(from_utf8(dos, CodePage::cp850), bytes);
  EXPECT_EQ(guess_utf8("A\xF1o") + guess_utf8("Año"), "AñoAño");
  EXPECT_EQ(lacking(latin, CodePage::cp1252) + lacking(dos, CodePage::cp850), "");
  // Ł occurs twice in the text but is reported once; ó and € exist in cp1252.
  EXPECT_EQ(lacking("€ Łódź, Łask", CodePage::cp1252), "Łź");
  EXPECT_EQ(lacking("€ ░", CodePage::cp850), "€");
}

TEST_F(Dbf, NoValueIsCutToFit) {
  const DbfTable table{{{"corto"}, {"largo"}, {"importe", ColumnType::number, 0, 2}},
                       {{"ñu"s, std::string(300, 'x'), -123456.7_d}}};
  write_dbf(folder_ / "t.dbf", table);
  EXPECT_EQ(read_dbf(folder_ / "t.dbf").rows, table.rows);

  // With two decimals, five characters hold at most 99.99; 100.50 needs six, so the row is refused
  // with the column's name instead of being cut.
  DbfWriter narrow(folder_ / "t.dbf", {{"importe", ColumnType::number, 5, 2}});
  EXPECT_THAT([&] { narrow.add({100.5_d}); }, ThrowsMessage<FileError>(HasSubstr("«importe»")));
}

TEST_F(Dbf, StreamsMoreRowsThanItReadsAhead) {
  // A row takes 1 + 6 + 250 = 257 bytes, so 2000 of them make about half a megabyte. Row numbers
  // start at 1 and equal n here, and they stay at 2000 once the reader has reached the end.
  DbfWriter writer(folder_ / "t.dbf", {{"n", ColumnType::whole, 6}, {"t", ColumnType::text, 250}});
  for (Int n = 1; n <= 2000; ++n) writer.add({n, ""s});
  writer.commit();

  DbfReader reader(folder_ / "t.dbf");
  while (reader.next()) ASSERT_EQ(as<Int>(reader.value(reader.column("N"))), reader.row_number());
  EXPECT_EQ(reader.row_number(), 2000);
}

TEST_F(Dbf, ACrashAtAnyStepOfACommitLeavesAMatchingPair) {
  // The same memo at another block: a table with the wrong memo file reads the wrong text.
  const DbfColumns columns{{"otra", ColumnType::memo}, {"nota", ColumnType::memo}};
  write_dbf(folder_ / "new.dbf", {columns, {{"relleno"s, "nueva"s}}});
  // Replays a commit up to a crash after 1, 2 or 3 steps. Until t.dbf is replaced, the old pair
  // counts even if both new files are complete. After that the new table stands beside the old
  // t.fpt, and its texts must come from t.fpt.new.
  const char* const steps[][2] = {
      {"new.dbf", "t.dbf.new"}, {"new.fpt", "t.fpt.new"}, {"t.dbf.new", "t.dbf"}};
  for (int done = 1; done <= 3; ++done) {
    write_memo("t.dbf", "vieja");
    // A new write has to clear what the previous round's crash left, or an old t.fpt.new could be
    // paired with the new table.
    EXPECT_FALSE(fs::exists(folder_ / "t.dbf.new") || fs::exists(folder_ / "t.fpt.new"));
    for (int k = 0; k < done; ++k) put(steps[k][1], read_file(folder_ / steps[k][0]));
    // Copying and then removing the source has the effect of the rename that ends this step.
    if (done == 3) fs::remove(folder_ / "t.dbf.new");

    const DbfTable table = read_dbf(folder_ / "t.dbf");
    EXPECT_EQ(table.cell(table.rows[0], "nota"), Value(done == 3 ? "nueva"s : "vieja"s));
  }
  write_memo("t.dbf", "última");
  EXPECT_EQ(read_memo("t.dbf"), Value("última"s));
}

TEST_F(Dbf, IsFoundInAnyCaseWithOrWithoutItsExtension) {
  write_memo("Ext/Año.DBF", "uno");
  write_memo("busc.cff", "dos");
  fs::rename(folder_ / "busc.fpt", folder_ / "BUSC.FPT");
  // Must replace the memo file under its existing name, BUSC.FPT. A second one, busc.fpt, would
  // leave two candidates for the same table.
  write_memo("busc.cff", "tres");

  for (const std::string& name : {"ext/año"s, " EXT\\AÑO.dbf "s, (folder_ / "Ext/Año").native()}) {
    EXPECT_EQ(find_table_file(folder_.path(), name), folder_ / "Ext/Año.DBF") << name;
  }
  EXPECT_EQ(read_memo(find_table_file(folder_.path(), "BUSC.CFF").value()), Value("tres"s));
  EXPECT_FALSE(fs::exists(folder_ / "busc.fpt"));
  // "ext" matches the folder Ext, which is no table.
  for (const char* name : {"", "ext", "otra"}) EXPECT_FALSE(find_table_file(folder_.path(), name));
}

TEST_F(Dbf, SaysWhatIsWrongAndWhere) {
  // The header takes 32 bytes, the three columns 32 each and the end mark 1, so the first row
  // starts at 129. Within it come the deletion mark at 0, n at 1, d at 4 and m at 12.
  constexpr std::size_t kFirstRow = 32 + 3 * 32 + 1;
  const struct {
    std::size_t offset;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {0, "P", "no es una tabla DBF"},
      {4, "\xFF\xFF\xFF\xFF", "le faltan filas"},
      {10, "\x01", "no es una tabla DBF"},
      {29, "\xC9", "página de códigos"},
      {32 + 11, "@", "la columna «n» es de un tipo desconocido"},
      {kFirstRow, "x", "la fila 1 está dañada"},
      {kFirstRow + 1, "***", "la fila 1 tiene un valor incorrecto en la columna «n»"},
      {kFirstRow + 4, "20260231", "columna «d»"},
      {kFirstRow + 12, "9999999999", "t.fpt: está incompleto"},
  };
  const DbfColumns columns{
      {"n", ColumnType::whole, 3}, {"d", ColumnType::date}, {"m", ColumnType::memo}};
  const auto read = [&] { read_dbf(folder_ / "t.dbf"); };
  EXPECT_THAT(read, ThrowsMessage<FileError>(HasSubstr("t.dbf: no existe")));
  for (const auto& c : cases) {
    // Written afresh for each case, so that one patch never adds to another.
    write_dbf(folder_ / "t.dbf", {columns, {{Int{1}, Date{}, "x"s}}});
    patch("t.dbf", c.offset, c.bytes);
    EXPECT_THAT(read, ThrowsMessage<FileError>(AllOf(HasSubstr("/t."), HasSubstr(c.expected))));
  }
  fs::remove(folder_ / "t.fpt");
  EXPECT_THAT(read, ThrowsMessage<FileError>(HasSubstr("falta su fichero de textos t.fpt")));
}

TEST_F(Dbf, AMutatedFileIsReadOrRefusedByName) {
  make_samples();
  tool("create('31.dbf', 'i I; y Y; b B; t T; g G', [(1, 2, 3, datetime.now(), b'g')], 0x30)");
  // The fixed seed gives the same sequence of random numbers on every run.
  std::mt19937 random(2026);
  for (const fs::path name :
       {"83.dbf", "83.dbt", "f5.dbf", "f5.fpt", "30.dbf", "30.fpt", "31.dbf"}) {
    const std::string sound = read_file(folder_ / name);
    int refused = 0;
    for (int round = 0; round < 600; ++round) {
      std::string bytes = sound;
      for (int k = 0; k < 4; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
      // The new length can be 0, so an empty file is tried too.
      if (round % 3 == 0) bytes.resize(random() % bytes.size());
      put(name, bytes);
      try {
        // For a memo file this opens the table beside it. An exception other than FileError
        // escapes the catch and fails the test.
        read_dbf(folder_ / fs::path(name).replace_extension(".dbf"));
      } catch (const FileError& error) {
        ASSERT_THAT(error.what(), HasSubstr((folder_ / name.stem()).native()));
        ++refused;
      }
    }
    EXPECT_GT(refused, 0) << name;
    // The next name may be the other half of this pair, which must be tried with a sound partner.
    put(name, sound);
  }
}

}  // namespace
}  // namespace compras
