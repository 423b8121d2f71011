#pragma once

namespace compras::reports {

/// The JavaScript half of `ScriptEngine`: a function of the C++ half, which scripts never see.
/// It is not strict, since the code compiled while it runs would be strict too.
/// A whole number is a plain number; any other is an `Amount`, which keeps its digits as text.
inline constexpr const char* kScriptPrelude = R"js((function (host) {
  const globals = new Function("return this")();

  function Amount(digits) { this.digits = digits; }
  Amount.prototype.toString = function () { return this.digits; };
  Amount.prototype.toFixed = function (decimals) { return host.fixed(this, decimals | 0); };
  Amount.prototype.valueOf = function () { return Number(this.digits); };

  function Day(year, month, day, shown) {
    this.año = year;
    this.mes = month;
    this.dia = day;
    this.toString = () => shown;
  }

  const isOurs = x => x instanceof Amount || x instanceof Day;
  const isExact = x => isOurs(x) || Number.isFinite(x);
  const isText = x => typeof x === "string";
  const plain = {
    "+": (a, b) => a + b, "-": (a, b) => a - b, "*": (a, b) => a * b, "/": (a, b) => a / b,
    "%": (a, b) => a % b, "<": (a, b) => a < b, ">": (a, b) => a > b, "<=": (a, b) => a <= b,
    ">=": (a, b) => a >= b, "==": (a, b) => a == b, "!=": (a, b) => a != b,
    "===": (a, b) => a === b, "!==": (a, b) => a !== b,
  };

  function operate(sign, a, b) {
    if (sign === "+" && (isText(a) || isText(b))) return String(a) + String(b);
    if (Number.isSafeInteger(a) && Number.isSafeInteger(b) && sign !== "/") {
      const result = plain[sign](a, b);
      if (typeof result === "boolean" || Number.isSafeInteger(result)) return result;
    }
    const arithmetic = "+-*/%".includes(sign);
    const takes = x => isExact(x) || (isText(x) && a instanceof Day) ||
                       (arithmetic && (isText(x) || x === null || typeof x === "boolean"));
    if (takes(a) && takes(b)) return host.operate(sign, a, b);
    if (isText(a) && isText(b)) return plain[sign](a.replace(/ +$/, ""), b.replace(/ +$/, ""));
    return plain[sign](a, b);
  }

  // Our functions and objects are known by their path of names, so none can outlive its owner.
  const join = (path, name) => path + "." + name;
  const routine = path => (...values) => host.call(path, values);
  const object = path => new Proxy({}, {
    get(target, name) {
      if (name === "toString") return () => path;
      return isText(name) ? member(join(path, name)) : undefined;
    },
    set: (target, name, value) => host.set(path, name, value) || fixed(join(path, name)),
  });

  function member(path) {
    const found = host.get(path);
    if (found === undefined) throw new Error("No existe «" + path + "»");
    return found;
  }

  function fixed(path) { throw new Error("No se puede cambiar «" + path + "»"); }

  // Any word of the code may be a name of ours, now or later, or else a variable of its own.
  const variables = new Map();
  function declare(code) {
    for (const word of code.match(/[A-Za-z_$\u00c0-\u024f][\w$\u00c0-\u024f]*/g) || []) {
      if (word in globals) continue;
      Object.defineProperty(globals, word, {
        get: () => variables.has(word) ? variables.get(word) : member(word),
        set(value) {
          if (host.get(word) === undefined) variables.set(word, value);
          else if (!host.set("", word, value)) fixed(word);
        },
      });
    }
  }

  // Each of these takes its memory in one call, which no watch can stop half-way.
  const kMostItems = 1e7;
  const tooBig = () => { throw new Error("El código ocupa demasiada memoria y se ha detenido"); };
  function bound(owner, name, size) {
    const original = owner[name];
    Object.defineProperty(owner, name, {
      value: function (...values) {
        if (!(size(this, ...values) <= kMostItems)) tooBig();
        return original.apply(this, values);
      },
      writable: true, configurable: true,
    });
  }
  const sizeOf = x => Number(x) || 0;
  const lengthOf = x => (x === null || x === undefined) ? 0 : sizeOf(x.length);
  bound(String.prototype, "repeat", (text, count) => String(text).length * sizeOf(count));
  bound(String.prototype, "padStart", (text, length) => sizeOf(length));
  bound(String.prototype, "padEnd", (text, length) => sizeOf(length));
  bound(Array.prototype, "fill", lengthOf);
  bound(Array.prototype, "join", lengthOf);
  bound(Array, "from", (type, items) => lengthOf(items));
  for (const name of ["ArrayBuffer", "Int8Array", "Uint8Array", "Uint8ClampedArray", "Int16Array",
                      "Uint16Array", "Int32Array", "Uint32Array", "Float32Array", "Float64Array"]) {
    if (!globals[name]) continue;
    globals[name] = new Proxy(globals[name], {
      construct(type, values) {
        if (typeof values[0] === "number" && !(values[0] <= kMostItems)) tooBig();
        return Reflect.construct(type, values);
      },
    });
  }

  function attempt(script) {
    try {
      return {value: script(operate)};
    } catch (thrown) {
      const place = /script:(\d+)/.exec(thrown instanceof Error ? thrown.stack : "");
      const ours = thrown instanceof Error && thrown.name === "Error";
      return {error: ours ? thrown.message : "Error al ejecutar: " + String(thrown),
              line: place ? Number(place[1]) : 0};
    }
  }

  return {Amount, Day, routine, object, declare, attempt};
}))js";

}  // namespace compras::reports
