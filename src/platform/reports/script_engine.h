#pragma once

#include <QJSEngine>
#include <QObject>

#include <exception>
#include <unordered_map>

#include "platform/reports/evaluator.h"
#include "platform/reports/watchdog.h"

namespace compras::reports {

/// What `Evaluator` runs on. Its invokable methods are there for `kScriptPrelude` alone.
class ScriptEngine : public QObject {
  Q_OBJECT

 public:
  ScriptEngine(Object names, std::chrono::milliseconds patience, std::uint64_t most_bytes);

  /// Both take the body of a function.
  std::optional<ScriptError> compile(const std::string& code);
  Outcome run(const std::string& code);

  Q_INVOKABLE QJSValue get(const QString& path);
  Q_INVOKABLE QJSValue set(const QString& path, const QString& name, const QJSValue& value);
  Q_INVOKABLE QJSValue call(const QString& path, const QJSValue& arguments);
  Q_INVOKABLE QJSValue operate(const QString& sign, const QJSValue& a, const QJSValue& b);
  Q_INVOKABLE QJSValue fixed(const QJSValue& number, int decimals);

 private:
  Member find(const QString& path) const;
  QJSValue to_script(const Value& value) const;
  Value from_script(const QJSValue& value) const;
  Outcome outcome_of(const QJSValue& attempt);

  /// No exception may unwind through the JavaScript engine.
  QJSValue guarded(const std::function<QJSValue()>& action);

  /// Ends the script from within a call of it, past any `catch` of its own.
  QJSValue stop();

  Object names_;
  QJSEngine engine_;
  QJSValue prelude_;
  QJSValue amount_;  // The constructors of the prelude's two types.
  QJSValue day_;
  std::unordered_map<std::string, QJSValue> compiled_;
  std::exception_ptr unexpected_;
  Watchdog watchdog_;
};

}  // namespace compras::reports
