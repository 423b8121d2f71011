/*
 * Runs the scripts of report formats in a JavaScript engine and turns their results into the
 * program's values. Code is checked and compiled once, then run through the prelude under a
 * watchdog that limits time and memory. While it runs, the prelude calls back into the invokable
 * methods, which look names up by dotted path and convert values both ways. Errors of conversion
 * and arithmetic become script errors; any other exception stops the script and is thrown again
 * once the engine has returned.
 */
#include "platform/reports/script_engine.h"

#include <algorithm>
#include <charconv>

#include "platform/reports/builtins.h"
#include "platform/reports/exact_operators.h"
#include "platform/reports/script_prelude.h"
#include "platform/values/overloaded.h"
#include "platform/values/text.h"

namespace compras::reports {
namespace {

/// The prelude says it too, of a single call that would take too much at once.
constexpr std::string_view kTooBig = "El código ocupa demasiada memoria y se ha detenido";

/// Up to here JavaScript counts exactly.
constexpr Int kMostWhole = (Int{1} << 53) - 1;
constexpr int kMostDecimals = 20;

QString qt(const std::string& text) { return QString::fromStdString(text); }

// By value and not by type: 3.00 counts as whole, 3.5 does not, and neither does a whole number
// beyond the range.
bool is_plain_whole(const Decimal& number) {
  return number.abs() <= kMostWhole && number.round(0) == number;
}

/// The shortest digits that give a script's own number, which are those that its author wrote.
Value number_written(double number) {
  // Room for any double in fixed notation: the largest has 309 digits before the point, and the
  // smallest need fewer than 330 characters in all.
  char digits[400];
  const char* end = std::to_chars(digits, std::end(digits), number, std::chars_format::fixed).ptr;
  // The text 0.1 gives exactly 0.1 and not the longer binary fraction behind it. Infinity and NaN
  // are written as words instead of digits.
  const auto exact = Decimal::parse({digits, end});
  if (!exact) throw ArithmeticError("El resultado no es un número");
  return is_plain_whole(*exact) ? Value(exact->to_int()) : Value(*exact);
}

ScriptError syntax_error(const QJSValue& error) {
  return {"Error de sintaxis: " + error.property("message").toString().toStdString(),
          error.property("lineNumber").toInt()};
}

}  // namespace

ScriptEngine::ScriptEngine(Object names, std::chrono::milliseconds patience,
                           std::uint64_t most_bytes)
    : names_(std::move(names)),
      watchdog_(patience, most_bytes, [this] { engine_.setInterrupted(true); }) {
  // An object without a parent that is handed to the engine would otherwise belong to its garbage
  // collector, which could delete this one. It has to precede `newQObject`.
  QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
  // The prelude is a function that takes this object and returns the one whose properties are used
  // from here on.
  prelude_ = engine_.evaluate(kScriptPrelude).call({engine_.newQObject(this)});
  amount_ = prelude_.property("Amount");
  day_ = prelude_.property("Day");
}

std::optional<ScriptError> ScriptEngine::compile(const std::string& code) {
  // Only code that compiled is kept, so faulty code is checked again and gives its error each
  // time.
  if (compiled_.contains(code)) return std::nullopt;
  const auto exact = with_exact_operators(code);
  if (!exact) return ScriptError{"La expresión es demasiado compleja"};

  // Code that closed our brackets would run while it is compiled: the `throw` comes first.
  for (const std::string& form :
       {"(function () {" + code + "\n})", "function f() {" + code + "\n}"}) {
    // Two wrappings, because code that closes the bracket of one with `})` leaves the other
    // unbalanced. The thrown 0 is not an error object, so `isError` is true just for a syntax
    // error. The code begins on the first line, which keeps its line numbers, and the line break
    // before the closing bracket saves it from a final `//` comment.
    const QJSValue checked = engine_.evaluate(qt("throw 0; " + form));
    if (checked.isError()) return syntax_error(checked);
  }
  prelude_.property("declare").call({qt(code)});
  // This evaluates to the function without calling it; the body runs later, through `attempt`.
  const QJSValue script = engine_.evaluate(qt("(function ($op) {" + *exact + "\n})"), "script");
  if (!script.isCallable()) return ScriptError{"Error de sintaxis"};
  compiled_.emplace(code, script);
  return std::nullopt;
}

Outcome ScriptEngine::run(const std::string& code) {
  if (auto error = compile(code)) return {.error = std::move(error)};
  Outcome outcome;
  {
    // The watch ends with this block, before the interruption is cleared, and the outcome is read
    // inside it while the flag still tells what happened.
    const auto watched = watchdog_.watch();
    outcome = outcome_of(prelude_.property("attempt").call({compiled_.at(code)}));
  }
  // The engine keeps the flag until it is cleared, and would stop the next script at once.
  engine_.setInterrupted(false);
  // Emptied as it is thrown, so it does not come back in the next run. It takes precedence over
  // the outcome, which would merely say that the script was stopped.
  if (unexpected_) std::rethrow_exception(std::exchange(unexpected_, nullptr));
  return outcome;
}

Outcome ScriptEngine::outcome_of(const QJSValue& attempt) {
  // Asked first: the watchdog interrupts the engine for memory as well as for time, and the next
  // test would report both as code that does not end.
  if (watchdog_.too_big()) {
    engine_.collectGarbage();
    return {.error = {{std::string(kTooBig)}}};
  }
  if (engine_.isInterrupted()) return {.error = {{"El código no termina y se ha detenido"}}};
  if (attempt.hasOwnProperty("error")) {
    return {.error = {{attempt.property("error").toString().toStdString(),
                       attempt.property("line").toInt()}}};
  }
  // Tests for the property, not for its value: a script that returns nothing can still succeed,
  // and gives an empty value.
  if (!attempt.hasOwnProperty("value")) return {.error = {{"Error al ejecutar"}}};
  try {
    return {from_script(attempt.property("value"))};
  } catch (const std::runtime_error& error) {
    return {.error = {{error.what()}}};
  }
}

QJSValue ScriptEngine::get(const QString& path) {
  return guarded([&] {
    const Member member = find(path);
    if (const auto* value = std::get_if<Value>(&member)) return to_script(*value);
    if (std::holds_alternative<NoMember>(member)) return QJSValue();
    const bool callable = std::holds_alternative<Function>(member);
    // Functions and objects are represented by their path, and each later use of them looks the
    // path up again.
    return prelude_.property(callable ? "routine" : "object").call({path});
  });
}

QJSValue ScriptEngine::set(const QString& path, const QString& name, const QJSValue& value) {
  return guarded([&] {
    const Member owner = find(path);
    const auto* object = std::get_if<Object>(&owner);
    // Gives false when the path is not an object or has no setter. The name is put in lower case
    // here, as `find` does with the path.
    return object != nullptr && object->set &&
           object->set(lower(name.toStdString()), from_script(value));
  });
}

QJSValue ScriptEngine::call(const QString& path, const QJSValue& arguments) {
  return guarded([&] {
    const Member member = find(path);
    const auto* function = std::get_if<Function>(&member);
    // `guarded` turns this into an error of the script, at the call that named it.
    if (function == nullptr) throw ConversionError("No existe «" + path.toStdString() + "»");
    Values values(arguments.property("length").toUInt());
    for (quint32 k = 0; k < values.size(); ++k) values[k] = from_script(arguments.property(k));
    return to_script((*function)(values));
  });
}

QJSValue ScriptEngine::operate(const QString& sign, const QJSValue& a, const QJSValue& b) {
  return guarded([&] {
    // The qualified name picks the free function; the bare one would find this method.
    return to_script(reports::operate(sign.toStdString(), from_script(a), from_script(b)));
  });
}

QJSValue ScriptEngine::fixed(const QJSValue& number, int decimals) {
  return guarded([&] {
    // Returns text, which keeps the final zeros. Asking for 25 decimals gives 20, and for -1 gives
    // none.
    return qt(as<Decimal>(from_script(number)).to_fixed(std::clamp(decimals, 0, kMostDecimals)));
  });
}

Member ScriptEngine::find(const QString& path) const {
  Member member = names_;
  if (path.isEmpty()) return member;
  const std::string names = lower(path.toStdString());
  for (const std::string_view name : split(names, '.')) {
    const auto* object = std::get_if<Object>(&member);
    // A name looked up inside a value or a function, as in `a.b` where `a` is a text, ends as no
    // member instead of an error.
    if (object == nullptr || !object->get) return {};
    member = object->get(name);
  }
  return member;
}

QJSValue ScriptEngine::to_script(const Value& value) const {
  const auto number = [&](const Decimal& exact) {
    // Whole numbers that a double holds exactly go as plain numbers, so 2.00 arrives as 2. The
    // rest, such as 0.1 or 9007199254740993, go as an `Amount` built from their text, with no
    // digit lost.
    if (is_plain_whole(exact)) return QJSValue(static_cast<double>(exact.to_int()));
    return amount_.callAsConstructor({qt(exact.to_string())});
  };
  return std::visit(Overloaded{
                        [](const std::string& text) { return QJSValue(qt(text)); },
                        [&](Int whole) { return number(whole); },
                        [&](const Decimal& exact) { return number(exact); },
                        [&](Date date) {
                          return day_.callAsConstructor(
                              {date.year(), date.month(), date.day(), qt(date.to_display())});
                        },
                        [](bool logical) { return QJSValue(logical); },
                        [](const auto&) { return QJSValue(QJSValue::NullValue); },
                    },
                    value);
}

Value ScriptEngine::from_script(const QJSValue& value) const {
  if (value.isUndefined() || value.isNull()) return {};
  if (value.isBool()) return value.toBool();
  if (value.isString()) return value.toString().toStdString();
  if (value.isNumber()) return number_written(value.toNumber());
  const auto is_a = [&](const QJSValue& type) {
    // Compares the object's own prototype with that of the constructor, so an object that merely
    // has properties of the same names is not taken for an amount or a day.
    return value.prototype().strictlyEquals(type.property("prototype"));
  };
  if (is_a(amount_)) return as<Decimal>(value.property("digits").toString().toStdString());
  if (!is_a(day_)) throw ConversionError("Se esperaba un texto, un número, una fecha o un lógico");
  return Date(value.property("año").toInt(), value.property("mes").toInt(),
              value.property("dia").toInt());
}

QJSValue ScriptEngine::guarded(const std::function<QJSValue()>& action) {
  // A script past its limit is stopped at its next call, before any more work is done for it.
  if (watchdog_.overdue()) return stop();
  const auto excused = watchdog_.excuse();
  try {
    return action();
  } catch (const ConversionError& error) {
    // Raised as an ordinary error, which the script may catch. The empty value returned afterwards
    // is ignored by the engine.
    engine_.throwError(qt(error.what()));
  } catch (const ArithmeticError& error) {
    engine_.throwError(qt(error.what()));
  } catch (...) {
    // Kept for `run` to throw again, with its type, outside the engine.
    unexpected_ = std::current_exception();
    return stop();
  }
  return {};
}

QJSValue ScriptEngine::stop() {
  engine_.throwError(QString());
  // The error ends the current call, but a `catch` could take it and go on; the interruption ends
  // the script itself. `run` clears it afterwards.
  engine_.setInterrupted(true);
  return {};
}

}  // namespace compras::reports
