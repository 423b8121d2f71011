#pragma once

// How a window's declaration refers to the program behind it. The window reads all of these again
// after every rule and action, so a program never asks for a redraw.

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/values/value.h"

namespace compras::ui {

using Action = std::function<void()>;

/// A constant, or a function that gives the present value.
template <typename T>
class Live {
 public:
  Live() : Live(T{}) {}

  template <typename Given>
  requires std::invocable<Given> || std::constructible_from<T, Given> Live(Given given) {
    if constexpr (std::invocable<Given>) {
      read_ = std::move(given);
    } else {
      read_ = [constant = T(std::move(given))] { return constant; };
    }
  }

  T operator()() const { return read_(); }

 private:
  std::function<T()> read_;
};

using Text = Live<std::string>;
using Flag = Live<bool>;

/// A when-test or a valid-test. One that answers nothing, like one that is not given, accepts.
class Rule {
 public:
  Rule() = default;

  template <std::invocable Test>
  Rule(Test test) {
    if constexpr (std::is_void_v<std::invoke_result_t<Test>>) {
      test_ = [test = std::move(test)] { return test(), true; };
    } else {
      test_ = std::move(test);
    }
  }

  bool operator()() const { return !test_ || test_(); }

 private:
  std::function<bool()> test_;
};

template <typename T>
concept FieldType = std::same_as<T, std::string> || std::same_as<T, Int> ||
    std::same_as<T, Decimal> || std::same_as<T, Date> || std::same_as<T, bool>;

/// The variable that a field edits in place. It must outlive the window's run.
struct Variable {
  template <FieldType T>
  Variable(T& variable) : address(&variable) {}

  Value value() const {
    return std::visit([](const auto* variable) { return Value(*variable); }, address);
  }

  std::variant<std::string*, Int*, Decimal*, Date*, bool*> address;
};

/// What a display-only field shows: a variable, by reference, or what a function answers.
class Shown {
 public:
  template <FieldType T>
  Shown(const T& variable) : read_([&variable] { return Value(variable); }) {}
  template <FieldType T>
  Shown(const T&& temporary) = delete;
  template <std::invocable Function>
  Shown(Function function) : read_(std::move(function)) {}

  Value operator()() const { return read_(); }

 private:
  std::function<Value()> read_;
};

}  // namespace compras::ui
