/*
 * Hands the text of expressions and code to a script engine, and settles what the names in it
 * mean. Text to evaluate is wrapped in a `return`, code goes as it is, and the line of an error is
 * brought back within the text that came in. The engine is made on first use and calls back into
 * `find` and the setter beside it, which read the names held here.
 */
#include "platform/reports/evaluator.h"

#include "platform/reports/builtins.h"
#include "platform/reports/script_engine.h"
#include "platform/tables/cursor.h"
#include "platform/values/text.h"

namespace compras::reports {
namespace {

/// The line break keeps a closing comment from swallowing the bracket.
std::string returning(std::string_view expression) {
  return "return (" + std::string(expression) + "\n);";
}

/// An expression cut short is found wanting on the line that `returning` adds.
std::optional<ScriptError> within(std::string_view source, std::optional<ScriptError> error) {
  if (error) error->line = std::min(error->line, static_cast<int>(lines_of(source).size()));
  return error;
}

}  // namespace

Object row_of(const Cursor& cursor) {
  // The column is sought at each call, so the object follows the cursor as it moves.
  return {[&cursor](std::string_view name) -> Member {
    const AnyColumn* column = cursor.table().find_column(name);
    return column != nullptr ? Member(cursor.value(*column)) : Member();
  }};
}

Evaluator::Evaluator(std::chrono::milliseconds patience, std::uint64_t most_bytes)
    : patience_(patience), most_bytes_(most_bytes) {}

Evaluator::~Evaluator() = default;

void Evaluator::define(std::string_view name, Member member) {
  // `find` looks names up as they arrive, in lower case, so they are kept that way.
  names_.insert_or_assign(lower(name), std::move(member));
}

void Evaluator::set_default_object(Object object) { default_object_ = std::move(object); }

Outcome Evaluator::evaluate(std::string_view expression) {
  Outcome outcome = engine().run(returning(expression));
  outcome.error = within(expression, std::move(outcome.error));
  return outcome;
}

Outcome Evaluator::run(std::string_view code) {
  Outcome outcome = engine().run(std::string(code));
  outcome.error = within(code, std::move(outcome.error));
  return outcome;
}

std::optional<ScriptError> Evaluator::check_expression(std::string_view expression) {
  return within(expression, engine().compile(returning(expression)));
}

std::optional<ScriptError> Evaluator::check_code(std::string_view code) {
  return within(code, engine().compile(std::string(code)));
}

ScriptEngine& Evaluator::engine() {
  if (engine_) return *engine_;
  Object names{[this](std::string_view name) { return find(name); },
               [this](std::string_view name, const Value& value) {
                 // A defined name hides the default object's member here too: assigning to it
                 // fails instead of changing a member that `find` would not show.
                 return !names_.contains(name) && default_object_.set &&
                        default_object_.set(name, value);
               }};
  engine_ = std::make_unique<ScriptEngine>(std::move(names), patience_, most_bytes_);
  return *engine_;
}

Member Evaluator::find(std::string_view name) const {
  if (const auto defined = names_.find(name); defined != names_.end()) return defined->second;
  // Calling an empty `std::function` throws, and there may be no default object.
  if (default_object_.get) {
    Member member = default_object_.get(name);
    if (!std::holds_alternative<NoMember>(member)) return member;
  }
  return builtin(name);
}

}  // namespace compras::reports
