/*
 * Rewrites script code in one pass from left to right, without building a tree. Each step cuts its
 * piece off the front of `rest_` and returns the new text, so the order of calls is the order of
 * the output. `sequence` walks statements and the insides of brackets, `expression` joins operands
 * by precedence, and `unary`, `primary` and `with_suffixes` read one operand, going back to
 * `sequence` for whatever it has in brackets. Blanks and comments are carried along, which keeps
 * the line numbers of errors true.
 */
#include "platform/reports/exact_operators.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "platform/values/scope_guard.h"

namespace compras::reports {
namespace {

// A pair of brackets costs three levels (`expression`, `unary`, `group`), so about fifty nested
// pairs reach it.
constexpr int kMostDepth = 150;

struct Operator {
  std::string_view sign;
  int precedence;
  // Whether it becomes a call to `$op`; the others are written back as operators.
  bool exact = false;
};

constexpr int kAssignment = 1;
constexpr int kConditional = 2;

// A sign comes before the shorter ones that it begins with. Precedence 0 ends an expression.
constexpr Operator kOperators[] = {
    {">>>=", 0},     {"<<=", 0},      {">>=", 0},       {"**=", 0},       {"&=", 0},
    {"|=", 0},       {"^=", 0},       {"=>", 0},        {"++", 0},        {"--", 0},
    {"+=", 1, true}, {"-=", 1, true}, {"*=", 1, true},  {"/=", 1, true},  {"%=", 1, true},
    {"??", 3},       {"?", 2},        {"||", 3},        {"&&", 4},        {"|", 5},
    {"^", 6},        {"&", 7},        {"===", 8, true}, {"!==", 8, true}, {"==", 8, true},
    {"!=", 8, true}, {"=", 1},        {">>>", 10},      {">>", 10},       {"<<", 10},
    {"<=", 9, true}, {">=", 9, true}, {"<", 9, true},   {">", 9, true},   {"instanceof", 9},
    {"in", 9},       {"+", 11, true}, {"-", 11, true},  {"**", 13},       {"*", 12, true},
    {"/", 12, true}, {"%", 12, true},
};

constexpr std::string_view kPrefixes[] = {"++", "--",     "!",    "~",      "+",
                                          "-",  "typeof", "void", "delete", "new"};

// Words that begin a statement, not an operand. The first ones have a bracket of their own.
constexpr std::string_view kHeadedStatements[] = {"if", "for", "while", "switch", "catch", "with"};
// Read as an operand, `return` would turn `return -x` into a subtraction from it.
constexpr std::string_view kStatements[] = {"return", "throw", "case",  "else",  "do",
                                            "var",    "let",   "const", "yield", "function"};

bool in_word(char c) {
  // `isalnum` is undefined for negative values. Bytes from 0x80 count as letters, so that a name
  // with an `ñ` in UTF-8 stays in one piece.
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) != 0 || c == '_' || c == '$' || byte >= 0x80;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// Each method takes what it names from the code and answers its rewritten text. Statements are
/// not parsed: whatever begins no expression is copied.
class Rewriter {
 public:
  explicit Rewriter(std::string_view code) : rest_(code) {}

  bool too_deep() const { return too_deep_; }

  /// Up to the closing bracket, included, or to the end.
  std::string sequence(char closer) {
    std::string text = blanks();
    for (; !rest_.empty() && peek() != closer; text += blanks()) {
      // The condition is taken here because `if (a) -b` would otherwise read as a call to `if`,
      // less `b`.
      if (const auto headed = take_any(kHeadedStatements); !headed.empty()) {
        text += headed;
        text += blanks();
        if (peek() == '(') text += group();
      } else if (const auto word = take_any(kStatements); !word.empty()) {
        // The blank keeps `return-x` from becoming `return$op(...)`.
        text += word + " ";
      } else if (peek() == '{') {
        text += group();
      } else {
        // A comma is no operator here, so it ends the expression and is copied by `take`. An empty
        // answer has consumed nothing; taking one character then makes sure that the loop
        // advances.
        const std::string found = expression(kAssignment);
        text += found.empty() ? take(1) : found;
      }
    }
    return text + take(1);
  }

 private:
  char peek(std::size_t ahead = 0) const { return ahead < rest_.size() ? rest_[ahead] : '\0'; }

  // A count past the end, `npos` included, takes all that is left.
  std::string take(std::size_t count) {
    std::string text(rest_.substr(0, count));
    rest_.remove_prefix(text.size());
    return text;
  }

  std::string take_through(std::string_view end, std::size_t from) {
    return take(std::min(rest_.find(end, from), rest_.size()) + end.size());
  }

  // A token made of letters must end where the word does: `in` is not found in `index`. The token
  // cannot be empty.
  bool at(std::string_view token) const {
    return rest_.starts_with(token) && !(in_word(token[0]) && in_word(peek(token.size())));
  }

  template <std::size_t N>
  std::string take_any(const std::string_view (&tokens)[N]) {
    // The first match wins, so the order of the table matters.
    const auto* found = std::ranges::find_if(tokens, [&](auto token) { return at(token); });
    return found != std::end(tokens) ? take(found->size()) : "";
  }

  /// Comments too.
  std::string blanks() {
    for (std::string text;;) {
      if (at("//")) {
        // The line break stays for the next round.
        text += take(rest_.find_first_of("\r\n"));
      } else if (at("/*")) {
        text += take_through("*/", 2);
      } else if (std::isspace(static_cast<unsigned char>(peek())) != 0) {
        text += take(1);
      } else {
        return text;
      }
    }
  }

  /// Counts a level of recursion; one too many drops the rest of the code.
  auto deeper() {
    // The caller keeps the result in a local, since the level lasts as long as that does.
    if (depth_ >= kMostDepth) {
      too_deep_ = true;
      rest_ = {};
    }
    return scoped_value(depth_, depth_ + 1);
  }

  std::string group() {
    const auto level = deeper();
    const char closer = peek() == '(' ? ')' : peek() == '[' ? ']' : '}';
    const std::string opener = take(1);
    return opener + sequence(closer);
  }

  // Starts right at an operand and stops before an operator weaker than `lowest`. In `a + b * c`
  // the right side of `+` is read with 12, so it takes in `b * c`; in `a - b - c` the second `-`
  // is 11 and stops it, which gives `$op("-", $op("-", a, b), c)`.
  std::string expression(int lowest) {
    const auto level = deeper();
    std::string left = unary();
    for (int chained = 0; !left.empty(); ++chained) {
      const std::string_view before = rest_;
      const std::string gap = blanks();
      const auto* found = std::ranges::find_if(kOperators, [&](auto& o) { return at(o.sign); });
      if (found == std::end(kOperators) || found->precedence < lowest) {
        // The blanks go back too, for whoever reads on to copy them.
        rest_ = before;
        break;
      }
      take(found->sign.size());
      // A long chain does not recurse here, but each link nests the resulting calls one deeper.
      too_deep_ |= chained > kMostDepth;
      left = joined(left, gap, *found);
    }
    return left;
  }

  std::string joined(const std::string& left, const std::string& gap, const Operator& by) {
    // Assignments and conditionals group to the right, so their right side may hold another of the
    // same; the rest group to the left.
    std::string right = operand(by.precedence <= kConditional ? kAssignment : by.precedence + 1);
    if (by.precedence == kConditional) {
      right += blanks();
      // The colon.
      right += take(1);
      right += operand(kAssignment);
    }
    if (!by.exact) return fmt::format("{}{}{} {}", left, gap, by.sign, right);
    if (by.precedence != kAssignment) {
      return fmt::format("$op(\"{}\", {}{}, {})", by.sign, left, gap, right);
    }
    // The first character of the sign is the arithmetic one: `x *= 2` gives `x = $op("*", x, 2)`.
    return fmt::format("{0} = $op(\"{1}\", {0}{2}, {3})", left, by.sign[0], gap, right);
  }

  std::string operand(int lowest) {
    const std::string gap = blanks();
    return gap + expression(lowest);
  }

  std::string unary() {
    const auto level = deeper();
    const std::string prefix = take_any(kPrefixes);
    if (prefix.empty()) return with_suffixes(primary());
    std::string text = blanks();
    // Members and calls are read in here, so they bind tighter than the sign: `-a.b` is `$op("-",
    // 0, a.b)`.
    text += unary();
    if (prefix == "-" || prefix == "+") return fmt::format("$op(\"{}\", 0, {})", prefix, text);
    return prefix + " " + text;
  }

  std::string primary() {
    const char first = peek();
    if (first == '(' || first == '[' || first == '{') return group();
    if (first == '"' || first == '\'' || first == '`') return quoted();
    // A division is found by `expression`, after an operand. Where an operand should begin, a
    // slash opens a regular expression.
    if (first == '/') return pattern();
    if (is_digit(first) || (first == '.' && is_digit(peek(1)))) return number();
    if (!at("function")) return word();
    // A function used as a value is taken whole: its name, parameters and body.
    std::string text = take(rest_.find('('));
    text += group();
    text += blanks();
    return text + group();
  }

  /// Members, subscripts and calls.
  std::string with_suffixes(std::string text) {
    while (!text.empty()) {
      const std::string_view before = rest_;
      const std::string gap = blanks();
      if (peek() == '(' || peek() == '[') {
        text += gap + group();
      } else if ((at(".") && !at("...")) || (at("?.") && !is_digit(peek(2)))) {
        text += gap + take_through(".", 0);
        text += blanks();
        text += word();
      } else if ((at("++") || at("--")) && gap.find_first_of("\r\n") == gap.npos) {
        text += gap + take(2);
      } else {
        rest_ = before;
        break;
      }
    }
    return text;
  }

  // Empty when no word is next, which the callers take to mean that there is no operand.
  std::string word() {
    return take(static_cast<std::size_t>(std::ranges::find_if_not(rest_, in_word) - rest_.begin()));
  }

  std::string number() {
    std::string text = word();
    if (peek() == '.') text += take(1);
    text += word();
    // The sign in `1.5e-3` is part of the number, while `0x1e-3` is a subtraction.
    const bool exponent = !text.starts_with("0x") && (text.back() == 'e' || text.back() == 'E');
    if (exponent) text += take(1);
    return text + word();
  }

  std::string quoted() {
    const char quote = peek();
    std::string text = take(1);
    while (!rest_.empty() && peek() != quote) {
      const bool holds_code = quote == '`' && at("$") && peek(1) == '{';
      // An escaped quote is taken with its backslash, so it closes nothing.
      text += take(peek() == '\\' ? 2 : 1);
      // The `$` is gone by now and `group` starts at the brace, so code within a template is
      // rewritten too.
      if (holds_code) text += group();
    }
    return text + take(1);
  }

  /// A regular expression, within whose classes a slash ends nothing.
  std::string pattern() {
    std::string text = take(1);
    for (bool in_class = false; !rest_.empty() && (in_class || peek() != '/');) {
      // Escapes go by in pairs, so `\[` opens no class.
      in_class = peek() == '[' || (in_class && peek() != ']');
      text += take(peek() == '\\' ? 2 : 1);
    }
    text += take(1);
    return text + word();
  }

  // A view of the caller's code, which must outlive the rewriter.
  std::string_view rest_;
  int depth_ = 0;
  bool too_deep_ = false;
};

}  // namespace

std::optional<std::string> with_exact_operators(std::string_view code) {
  Rewriter rewriter(code);
  std::string text = rewriter.sequence('\0');
  // Asked last, since the text is cut short once the limit is passed.
  if (rewriter.too_deep()) return std::nullopt;
  return text;
}

}  // namespace compras::reports
