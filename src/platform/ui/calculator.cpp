/*
 * Runs a desk calculator in a window, where buttons and keys feed the same `press`. Digits gather
 * in `entry_`; an operator first applies the waiting one to `result_` and the entry, then waits in
 * its turn for the next operand. There is no precedence: 2+3*4= adds first, shows 5, and ends at
 * 20.
 */
#include "platform/ui/dialogs.h"
#include "platform/ui/window.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

/// A desk calculator: each operator works on the result so far.
class Calculator {
 public:
  std::string display() const {
    if (failed_) return "Error";
    // Only the figure shown is rounded; `result_` goes unrounded into the next operation. The
    // entry is kept with a point, and gets its comma here.
    return replace_all(entry_.empty() ? result_.round(kDecimals).to_string() : entry_, ".", ",");
  }

  void press(char key) {
    failed_ = false;
    if (key == 'C') {
      *this = {};
    } else if (key == '<') {
      if (!entry_.empty()) entry_.pop_back();
    } else if (key == ',') {
      if (entry_.find('.') == entry_.npos) entry_ += entry_.empty() ? "0." : ".";
    } else if (key >= '0' && key <= '9') {
      if (entry_.size() < kDigits) entry_ += key;
    } else {
      apply_entry();
      pending_ = key;
    }
  }

 private:
  static constexpr std::size_t kDigits = 16;
  static constexpr int kDecimals = 10;

  void apply_entry() {
    // With nothing typed, only the waiting operator changes: 2+*3= gives 6.
    if (entry_.empty()) return;
    const Decimal operand = Decimal::leading_number(std::exchange(entry_, {}));
    try {
      result_ = pending_ == '+'   ? result_ + operand
                : pending_ == '-' ? result_ - operand
                : pending_ == '*' ? result_ * operand
                : pending_ == '/' ? result_ / operand
                                  : operand;
    } catch (const ArithmeticError&) {
      result_ = 0;
      failed_ = true;
    }
  }

  Decimal result_;
  std::string entry_;
  char pending_ = '=';
  bool failed_ = false;
};

}  // namespace

void show_calculator(Desktop& desktop) {
  Calculator calculator;
  const auto pressing = [&](char key) { return [&calculator, key] { calculator.press(key); }; };
  KeyMap keys{{"Enter", pressing('=')}, {".", pressing(',')}, {"Backspace", pressing('<')}};
  const auto button = [&](char key) {
    // Making a button also binds its key, so the pad must be complete before `keys` is handed to
    // the window.
    keys[{key}] = pressing(key);
    return Button{.caption = {key}, .action = pressing(key)};
  };

  Grid pad{{Span{3, Output{.name = "resultado",
                           .value = [&] { return calculator.display(); },
                           .stretch = true,
                           .strong = true}},
            button('C')}};
  for (const std::string_view row : {"789/", "456*", "123-", "0,=+"}) {
    pad.rows.push_back({button(row[0]), button(row[1]), button(row[2]), button(row[3])});
  }
  Window(desktop).run({.title = "Calculadora", .body = pad, .keys = keys});
}

}  // namespace compras::ui
