/*
 * Runs expressions and code against values defined from C++ and compares the outcome as text. The
 * fixture defines a few variables, text folds results and errors into one string, and the tests go
 * on to objects backed by callbacks, the lines of errors, and limits on time and memory. After a
 * run has been stopped or has thrown, the same evaluator is used again to show that it still
 * works.
 */
#include "platform/reports/evaluator.h"

#include <gmock/gmock.h>

#include "platform/reports/builtins.h"
#include "support/stage.h"

namespace compras::reports {
namespace {

using testing::HasSubstr;

class EvaluatorTest : public testing::Test {
 protected:
  EvaluatorTest() {
    evaluator.define("precio", 19.99_d);
    evaluator.define("enorme", 123456789012345678901234.56_d);
    // The trailing blanks do not count in a comparison, yet they are kept in the value, as the
    // error for nombre * 2 shows.
    evaluator.define("Nombre", std::string("Peña  "));
    evaluator.define("fecha", Date(2026, 1, 31));
  }

  static std::string text(const Outcome& outcome) {
    return outcome ? as<std::string>(outcome.value) : "error: " + outcome.error->message;
  }

  test::Stage stage;
  Evaluator evaluator;
};

TEST_F(EvaluatorTest, ExpressionsAreExact) {
  // Several cases would fail in binary floating point: 9007199254740993 has no double, and 1.005
  // would round down to 1. Halves round away from zero, so 1.01 and -3 make -1.99. Names match in
  // any case, and a date is written 2026-02-01 as a result but 31/01/2026 once joined to a text.
  const std::pair<const char*, const char*> cases[] = {
      {"0.1 + 0.2 == 0.3", "1"},
      {"PRECIO * 3 - 0.97", "59"},
      {"enorme + 0.01", "123456789012345678901234.57"},
      {"enorme > enorme - 0.01 && -enorme < 0", "1"},
      {"9007199254740991 + 2", "9007199254740993"},
      {"redondea(1.005, 2) + redondea(-2.5)", "-1.99"},
      {"2 + 3 * 4 - 10 / 4 - -1", "12.5"},
      {"-7.5 % 2 + 2 ** 3 + 1e-2", "6.51"},
      {"precio < 5 ? 1 : precio < 20 ? precio * 2 : 3", "39.98"},
      {"[0.1, 0.2].reduce((a, b) => a + b)", "0.3"},
      {"`${precio * 100} c` + '1 + 1' + /[/+]/.test('+')", "1999 c1 + 1true"},
      {"precio.toFixed(1) + formato(precio * 100, '9,999.99') // nota", "20.01.999,00"},
      {"nombre == 'Peña' && nombre != 'Pe'", "1"},
      {"rellena(mayusculas(nombre), 5) + alinea(7, 3)", "PEÑA   7"},
      {"fecha + 1", "2026-02-01"},
      {"(fecha - crea_fecha(2025, 12, 31)) + ' ' + fecha + ' ' + fecha.año", "31 31/01/2026 2026"},
      {"falta + 1", "error: No existe «falta»"},
      {"precio = 1", "error: No se puede cambiar «precio»"},
      {"nombre * 2", "error: «Peña  » no es un número"},
  };
  for (const auto& [expression, expected] : cases) {
    EXPECT_EQ(text(evaluator.evaluate(expression)), expected) << expression;
  }
  EXPECT_FALSE(evaluator.evaluate("precio / 0"));
  // Nesting this deep must come back as an error and not exhaust the program's stack.
  EXPECT_FALSE(evaluator.evaluate(std::string(5000, '(') + "1" + std::string(5000, ')')));
}

TEST_F(EvaluatorTest, CodeKeepsItsMeaning) {
  // The first loop makes 1, the second takes 0.5 off and triples the rest to 1.5. Then i goes from
  // 10 to 11, so the case 5 + 5 matches and adds doble(3), which is 6, and 0.07.
  EXPECT_EQ(text(evaluator.run(R"(
    function doble(x) { return-x * -2 }
    let total = 0, i
    for (i = 0; i < 10; i++) total += 0.1
    for (const k of [1, 2]) if (k > 1) (total) *= 3; else total -= 0.5
    var o = {a: 0.1 + 0.2, b() { return this.a * 10 }}
    ++i
    switch (i - 1) { case 5 + 5: total += doble(o.b()) /* seis */ + 0.07 }
    return typeof total === "undefined" ? 0 : total)")),
            "7.57");
}

TEST_F(EvaluatorTest, CodeReachesOurObjectsAndNothingElse) {
  Value stored = 1.5_d;
  // The first callback reads a member and the second writes it, where false means that it cannot
  // be changed. Both compare with "value", though the code below writes Value.
  const Object field{[&](std::string_view name) { return name == "value" ? stored : Member(); },
                     [&](std::string_view name, const Value& value) {
                       if (name == "value") stored = value;
                       return name == "value";
                     }};
  evaluator.define("form", Object{[&](std::string_view) { return field; }});
  // This function calls the evaluator again while it is still running the code that called it.
  evaluator.define("otra", [&](const Values&) { return evaluator.evaluate("precio").value; });

  EXPECT_EQ(text(evaluator.run("form.txt.Value += otra()")), "");
  // 1.5 was read through the first callback, otra() gave 19.99, and the sum came back through the
  // second.
  EXPECT_EQ(stored, Value(21.49_d));
  EXPECT_EQ(text(evaluator.run("form.txt.left = 1")), "error: No se puede cambiar «form.txt.left»");
  for (const char* outside : {"require", "Qt", "XMLHttpRequest", "host", "console"}) {
    EXPECT_FALSE(evaluator.evaluate(outside)) << outside;
  }
}

TEST_F(EvaluatorTest, ErrorsTellTheirLine) {
  evaluator.define("borra", [](const Values&) -> Value { throw std::logic_error("ran"); });

  // Since borra throws when it is called, a quiet return shows that the check does not run the
  // code.
  EXPECT_FALSE(evaluator.check_code("borra()"));
  EXPECT_EQ(evaluator.check_code("var a = 1;\nvar b = (;\nborra()").value().line, 2);
  // These brackets would balance if the text were simply pasted into a function, so the check has
  // to refuse them on their own.
  EXPECT_TRUE(evaluator.check_code("}); borra(); (function () {"));
  EXPECT_EQ(evaluator.check_expression("1 +").value().line, 1);
  EXPECT_EQ(evaluator.run("var a = 1 +\n 2;\nfalta()").error.value().line, 3);

  // An exception of the program's own goes past the script's catch and reaches the caller as it
  // was.
  EXPECT_THROW((void)evaluator.run("try { borra() } catch (e) {}"), std::logic_error);
  EXPECT_EQ(text(evaluator.evaluate("1 + 1")), "2");
}

TEST_F(EvaluatorTest, EndlessCodeIsStopped) {
  Evaluator hasty(std::chrono::milliseconds(100));
  // Any member of form is a function here, so the loops below also call out through an object.
  hasty.define("form", Object{[](std::string_view) { return builtin("abs"); }});
  for (const char* code : {"while (true) {}", "while (true) abs(0.5)",
                           "for (;;) try { for (;;) form.a(0.5); } catch (e) { form.b(1) }"}) {
    EXPECT_THAT(text(hasty.run(code)), HasSubstr("no termina")) << code;
  }
  EXPECT_FALSE(evaluator.run("function f() { return 1 + f() } f()"));
  EXPECT_EQ(text(hasty.evaluate("1")), "1");
}

TEST_F(EvaluatorTest, CodeThatTakesTooMuchMemoryIsStopped) {
  // The second argument is 67,108,864. The cases go past it in one request or by slow growth, and
  // the last one catches the first failure and goes on allocating.
  Evaluator frugal(std::chrono::seconds(10), std::uint64_t{64} << 20);
  for (const char* code :
       {"return 'x'.repeat(1e9)", "return new Array(1e9).fill(1).length",
        "return new Float64Array(1e9).length", "return Array.from({length: 1e9}).length",
        "return ''.padStart(1e9)", "return new Array(1e9).join()",
        "var a = []; while (true) a.push('x' + a.length);",
        "var t = 'x'; try { while (true) t += t.length } catch (e) { while (true) t += 'y' }"}) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THAT(text(frugal.run(code)), HasSubstr("ocupa demasiada memoria")) << code;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << code;
  }
  EXPECT_EQ(text(frugal.evaluate("'ab'.repeat(3) + [1, 2].join('-')")), "ababab1-2");
}

}  // namespace
}  // namespace compras::reports
