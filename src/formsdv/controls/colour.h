/*
 * Converts between QColor and a packed colour, red in the lowest byte; alpha is dropped.
 */
#pragma once

#include <QColor>

#include "formsdv/app.h"

namespace compras::forms {

// Red 1, green 2 and blue 3 pack to 1 + 512 + 196608 = 197121.
inline Colour packed(const QColor& colour) {
  return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

inline QColor unpacked(Colour colour) {
  return {colour & 0xff, colour >> 8 & 0xff, colour >> 16 & 0xff};
}

}  // namespace compras::forms
