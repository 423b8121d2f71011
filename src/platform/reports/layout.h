#pragma once

// A report format, as read from its text file. docs/formatos.md describes the language.
// Lengths are in hundredths of a millimetre.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/values/picture.h"

namespace compras::reports {

inline constexpr int kMillimetre = 100;

/// 0xRRGGBB.
using Rgb = unsigned;

enum class Align { left, centre, right };

struct Style {
  int points = 9;
  bool bold = false;
  bool italic = false;
  Rgb ink = 0;
  std::optional<Rgb> fill;
  std::optional<Align> align;  ///< The column's, when it is not given.
};

struct Expression {
  std::string code;
  int line = 0;  ///< In the format's file.
};

struct Cell {
  struct Field {
    Expression value;
    Picture picture;
  };

  int left = 0;
  int width = 0;
  Style style;
  std::vector<std::variant<std::string, Field>> pieces;
};

/// Cells side by side, or else a strip of fixed height: a gap or a rule.
struct Row {
  std::optional<Expression> condition;
  int times = 1;  ///< Its expressions know which time it is as `vez`.
  std::vector<Cell> cells;
  int height = 0;
};

using Band = std::vector<Row>;

struct Group {
  Expression key;
  Band heading;
  Band footing;
};

struct Sum {
  std::string name;
  Expression addend;
};

struct Paper {
  int width = 210 * kMillimetre;
  int height = 297 * kMillimetre;
  int margin = 15 * kMillimetre;
};

struct Layout {
  std::filesystem::path file;
  Paper paper;
  /// Each value of it begins a page numbered 1, and has a summary of its own.
  std::optional<Expression> document;
  std::vector<Sum> sums;

  Band page_heading;
  std::vector<Group> groups;  ///< The outermost first.
  Band detail;
  Band summary;
  Band page_footing;
};

/// Reads the format of that name, with or without ".txt" and in any case. One that is missing or
/// faulty throws `FileError`.
Layout read_layout(const std::filesystem::path& name);
Layout parse_layout(std::string_view text, const std::filesystem::path& file);

/// Throws the `FileError` that tells of a fault on a line of a format.
[[noreturn]] void refuse_line(const std::filesystem::path& file, int line, std::string_view fault);

}  // namespace compras::reports
