#pragma once

// The one evaluator of stored expressions and of users' code. Both are JavaScript, except that:
//
// - Arithmetic and comparisons on numbers are exact: `0.1 + 0.2 == 0.3`. A date takes days.
// - Texts compare without their trailing blanks, and the names that we give match in any case.
// - Nothing is within reach but those names: no files, no processes.
//
// Always there: `redondea(x, decimals)`, `abs(x)`, `vacio(x)`, `formato(x, picture)`,
// `cifra(x, least decimals)`, `hoy()`, `crea_fecha(year, month, day)`, `mayusculas(text)`,
// `rellena(text, width)` (blanks on the right) and `alinea(x, width)` (blanks on the left).

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/values/value.h"

namespace compras {
class Cursor;
}

namespace compras::reports {

/// A routine of ours that scripts call. A `ConversionError` or an `ArithmeticError` that it throws
/// is the script's error; any other exception ends the script and reaches whoever ran it.
using Function = std::function<Value(const Values& arguments)>;

struct Member;

/// Something with members, such as a row or a form. Their names arrive in lower case.
struct Object {
  /// `{}` when there is no such member.
  std::function<Member(std::string_view name)> get;

  /// False when that member cannot be set. Without it, none can.
  std::function<bool(std::string_view name, const Value& value)> set;
};

struct NoMember {};
struct Member : std::variant<NoMember, Value, Function, Object> {
  using variant::variant;
};

/// The columns of whichever row is current in the cursor, which must outlive the object.
Object row_of(const Cursor& cursor);

struct ScriptError {
  std::string message;  ///< For the user.
  int line = 0;         ///< From 1; 0 when it is not known.
};

struct [[nodiscard]] Outcome {
  Value value;  ///< A number is an `Int` when whole, else a `Decimal`: read it with `as<T>`.
  std::optional<ScriptError> error;

  explicit operator bool() const { return !error; }
};

class ScriptEngine;

inline constexpr std::uint64_t kMostScriptBytes = std::uint64_t{512} << 20;

/// Cheap until it first evaluates, which needs the application object to exist. It compiles each
/// text once, and may be entered again from a function that a script has called.
class Evaluator {
 public:
  /// A script that computes for longer than `patience` is stopped. The time that one of our
  /// functions spends waiting for the user does not count. So is one that takes more than
  /// `most_bytes` of memory, or asks for that much in one call.
  explicit Evaluator(std::chrono::milliseconds patience = std::chrono::seconds(3),
                     std::uint64_t most_bytes = kMostScriptBytes);
  ~Evaluator();
  Evaluator(const Evaluator&) = delete;
  Evaluator& operator=(const Evaluator&) = delete;

  /// Names a value, a function or an object, in place of whatever had that name.
  void define(std::string_view name, Member member);

  /// The object whose members need no prefix (`precio` for `linea.precio`). Defined names win.
  void set_default_object(Object object);

  Outcome evaluate(std::string_view expression);

  /// Runs statements, as the body of a function: the value is what they `return`.
  Outcome run(std::string_view code);

  /// The first syntax error, if there is one. Nothing is run.
  std::optional<ScriptError> check_expression(std::string_view expression);
  std::optional<ScriptError> check_code(std::string_view code);

 private:
  ScriptEngine& engine();
  Member find(std::string_view name) const;

  std::chrono::milliseconds patience_;
  std::uint64_t most_bytes_;
  std::map<std::string, Member, std::less<>> names_;
  Object default_object_;
  std::unique_ptr<ScriptEngine> engine_;
};

}  // namespace compras::reports
