/*
 * Sends rows of each table in all_mirrors() to the server and back, and compares them value by
 * value. sample makes the values, row_of joins them into a row, and the fixture's helpers write,
 * change, step through and fetch rows by means of one cursor. Order matters: write_and_read_back
 * leaves the rows that attach_one_by_one, navigate_both_ways and fetch_lines then work on, and the
 * counts after the final erase rest on them too.
 */
#include <gmock/gmock.h>

#include "mirror/mirrors.h"
#include "support/mirrored_books.h"

namespace compras::test {
namespace {

/// A value of the column that differs for each `variant`; the empty one for 0.
Value sample(const AnyColumn& column, int variant) {
  if (variant == 0) return column.stored({});
  // Variant 1 gives a salt of 0 to 3 and variant 2 one of 4 to 7, so the two never meet in a
  // column. At position 5 a whole number is 2 for variant 1 and 6 for variant 2.
  const int salt = static_cast<int>(column.position() % 4) + 4 * (variant - 1);
  switch (column.type()) {
    case ColumnType::whole:
      return Int{1 + salt};
    case ColumnType::number:
      return column.stored(-1.0123456789_d * (1 + salt));
    case ColumnType::date:
      return Date(2024, 2, 29) + salt;
    case ColumnType::logical:
      // There are just two values to share out, so variants 1 and 2 are opposites: at position 3
      // they give true and false.
      return (column.position() + variant) % 2 == 0;
    case ColumnType::blob:
      // The length is given because the bytes begin with a zero, at which a plain C string would
      // end.
      return Blob{std::string("\0\xff'\\", 4) + std::to_string(salt)};
    default:
      // The marks around the name mean something in SQL text or in a LIKE pattern, so a value
      // pasted in unescaped would come back changed or fail.
      return column.stored((variant == 1 ? "Ñ'\"?" : "ü%_;") + column.name() + "\r\n€");
  }
}

bool in_key(const Mirror& mirror, const AnyColumn& column) {
  // Columns are compared by address: another table's column of the same name is not in this key.
  return std::ranges::any_of(mirror.key, [&](const AnyColumn& own) { return &own == &column; });
}

struct RoundTrip : testing::Test, MirroredBooks {
  /// A row with the key of `variant`, in a company that has no other, and the values of `content`.
  Assignments row_of(const Mirror& mirror, int variant, int content) {
    Assignments values;
    for (const AnyColumn& column : mirror.columns) {
      // The company is the first column of the key. The left side of the && is tested first, so
      // front() is not called on the empty key of a mirror without a company.
      const bool company = mirror.is_per_company() && &column == &mirror.key.front().get();
      values.push_back({&column, company
                                     ? s.empresa_actual
                                     : sample(column, in_key(mirror, column) ? variant : content)});
    }
    return values;
  }

  /// What the server holds of the cursor's row, which is dropped from the cache beforehand.
  void expect_on_server(const Mirror& mirror, Cursor& row, const Assignments& expected) {
    // The key must be taken before the row is erased, as it is what finds the row again.
    const Values key = mirror.key_of(row);
    row.erase();
    ASSERT_EQ(mirror.refresh(s, row, key), Lookup::found) << s.m_error;
    for (const auto& [column, value] : expected) {
      EXPECT_EQ(row.value(*column), value) << column->name();
    }
  }

  void write_and_read_back(const Mirror& mirror, Cursor& row, int variant, int first, int second) {
    const Assignments inserted = row_of(mirror, variant, first);
    row.insert(inserted);
    const sql::Result result = mirror.insert(s, row);
    ASSERT_TRUE(result) << result.error;
    expect_on_server(mirror, row, inserted);

    Assignments updated = row_of(mirror, variant, second);
    row.update(updated);
    ASSERT_TRUE(mirror.update(s, row));
    // The update is expected to leave blobs as they were inserted. With first 0 and second 1, a
    // blob column must still be empty while the others hold their new values.
    for (auto& [column, value] : updated) {
      if (column->type() == ColumnType::blob) value = sample(*column, first);
    }
    expect_on_server(mirror, row, updated);
  }

  void attach_one_by_one(const Mirror& mirror, Cursor& row) {
    for (const char* name : {"memo", "foto", "sonido"}) {
      const AnyColumn* column = mirror.table.find_column(name);
      for (const int content : {1, 0}) {
        if (column == nullptr) return;
        row.update({{column, sample(*column, content)}});
        ASSERT_TRUE(mirror.update_column(s, row, *column));
        // Looked at straight after the update, while that is still the latest call. The emptied
        // content must travel as a null, not as an empty value.
        EXPECT_EQ(is_null(wire.calls().back().values.front()), content == 0);
        expect_on_server(mirror, row, {{column, sample(*column, content)}});
      }
    }
  }

  /// The table has two rows, which differ in every order.
  void navigate_both_ways(const Mirror& mirror, Cursor& row, std::size_t index) {
    SCOPED_TRACE(mirror.navigations[index]);
    const auto go = [&](Direction direction) {
      // The place is worked out anew at each step, from wherever the row stands by then.
      return mirror.navigate(s, row, direction, index, mirror.place_of(row, index));
    };
    s.db.erase(mirror.table, {});
    ASSERT_EQ(go(Direction::primero), Lookup::found);
    const Values first = mirror.key_of(row);
    EXPECT_EQ(go(Direction::anterior), Lookup::missing);
    // This also shows that the failed step back did not move the row: one step forward reaches the
    // second row.
    ASSERT_EQ(go(Direction::siguiente), Lookup::found);
    const Values second = mirror.key_of(row);
    EXPECT_NE(first, second);
    EXPECT_EQ(go(Direction::siguiente), Lookup::missing);
    ASSERT_EQ(go(Direction::anterior), Lookup::found);
    EXPECT_EQ(mirror.key_of(row), first);
    ASSERT_EQ(go(Direction::ultimo), Lookup::found);
    EXPECT_EQ(mirror.key_of(row), second);
    // Four steps found a row in a cache that began empty, yet it holds two: a row met again
    // replaces its copy.
    EXPECT_EQ(s.db.count(mirror.table), 2);
  }

  /// A stale local line gives way to the server's, and another header's line is left alone.
  void fetch_lines(const Mirror& mirror, const Cursor& header, const Table& detail) {
    SCOPED_TRACE(detail.name());
    Assignments key;
    for (const AnyColumn& column : mirror.key) {
      // The detail's key columns are found by the header's names, so each name in the header's key
      // must exist in the detail.
      key.push_back({detail.find_column(column.name()), header.value(column)});
    }
    Assignments line = key;
    for (const AnyColumn& column : detail.columns()) {
      if (std::ranges::count(key, &column, &Assignment::column) == 0) {
        line.push_back({&column, sample(column, 1)});
      }
    }
    server.books().insert(detail, line);
    // The stale line has the key and nothing else, so a value of the server's line that was not
    // brought over shows up below.
    s.db.insert(detail, key);
    const RecordId foreign = s.db.insert(detail, {});

    ASSERT_TRUE(mirror.fetch_lines(s, detail, header));
    Cursor fetched(s.db, detail);
    EXPECT_TRUE(fetched.go_to(foreign));
    EXPECT_EQ(s.db.count(detail, matching(key)), 1);
    fetched.find(matching(key));
    for (const auto& [column, value] : line) EXPECT_EQ(fetched.value(*column), value);
  }
};

TEST_F(RoundTrip, EveryMirrorCarriesItsRowsThereAndBack) {
  s.empresa_actual = "Ñ'1";
  for (const Mirror* mirror : all_mirrors()) {
    SCOPED_TRACE(mirror->table.name());
    server.books().erase(mirror->table, {});
    s.db.erase(mirror->table, {});
    Cursor row(s.db, mirror->table);
    // ASSERT in a helper leaves that helper alone; this wrapper ends the test as well. The first
    // row goes in empty and is then filled.
    ASSERT_NO_FATAL_FAILURE(write_and_read_back(*mirror, row, 1, 0, 1));
    // Without a key the table can hold one row, so a second would have nothing to tell it apart.
    if (!mirror->key.empty()) {
      ASSERT_NO_FATAL_FAILURE(write_and_read_back(*mirror, row, 2, 1, 2));
    }
    attach_one_by_one(*mirror, row);
    ASSERT_TRUE(wire.commit());
    for (std::size_t k = 0; k < mirror->navigations.size(); ++k)
      navigate_both_ways(*mirror, row, k);
    for (const Table* detail : mirror->details) fetch_lines(*mirror, row, *detail);

    ASSERT_TRUE(mirror->erase(s, row));
    EXPECT_FALSE(row.at_end());
    EXPECT_EQ(mirror->refresh(s, row), Lookup::missing);
    ASSERT_TRUE(wire.commit());
    // One of the two rows is gone, or the single one of a table without a key. The cursor still
    // stands on the erased row until refresh finds it missing.
    const Int left = mirror->key.empty() ? 0 : 1;
    EXPECT_EQ(server.books().count(mirror->table), left);
    EXPECT_EQ(s.db.count(mirror->table), left);
  }
  EXPECT_EQ(said(), "");
}

}  // namespace
}  // namespace compras::test
