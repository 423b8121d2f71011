#pragma once

// python3-dbf, which shares no code with ours, makes and reads table files for the tests.

#include <gtest/gtest.h>

#include "platform/os/atomic_file.h"
#include "platform/os/command.h"

namespace compras::test {

/// Runs a Python script in the folder and answers what it printed. The script has at hand:
///   create(file, fields, rows, version=0x03, codepage='cp1252', deleted=(row indexes))
///   rows(file), which gives the rows as tuples
inline std::string run_dbf_tool(const std::filesystem::path& folder, std::string_view script) {
  constexpr std::string_view kPrelude = R"(
import dbf, sys
from datetime import date, datetime
from decimal import Decimal
sys.stdout = open('printed.txt', 'w', encoding='utf-8')

def kind_of(version):
    return next(k for k, table in dbf.table_types.items() if version in table._supported_tables)

def create(file, fields, rows, version=0x03, codepage='cp1252', deleted=()):
    table = dbf.Table(file, fields, dbf_type=kind_of(version), codepage=codepage)
    with table:
        for row in rows: table.append(row)
        for index in deleted: dbf.delete(table[index])

def rows(file):
    with dbf.Table(file, dbf_type=kind_of(open(file, 'rb').read(1)[0])) as table:
        return [tuple(row) for row in table]
)";
  const std::string program = std::string(kPrelude).append(script);
  EXPECT_TRUE(run_command({{"/usr/bin/python3", "-X", "utf8", "-c", program}, folder}));
  return read_file(folder / "printed.txt");
}

}  // namespace compras::test
