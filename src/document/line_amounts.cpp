/*
 * Derives a line's price or total from the other, then converts both with the rate.
 */
#include "document/line_amounts.h"

namespace compras {

// Price 10, discount 20, quantity 3, weight 1 and measures 2, 0, 0 give a net price of 8 and a
// total of 48.
void total_from_price(Line& line, const Decimal& cambio) {
  for (Decimal* dimension : {&line.largo, &line.ancho, &line.alto}) {
    if (dimension->is_zero()) *dimension = 1;
  }
  line.a_pre = percent_of(line.a_pre_s, 100 - line.dto);
  line.a_tot_l = line.cantidad * line.a_pre * line.kilos * line.largo * line.ancho * line.alto;
  apply_rate(line, cambio);
}

void price_from_total(Line& line, const Decimal& cambio) {
  line.a_pre_s = line.a_pre = ratio_or_zero(line.a_tot_l, line.cantidad);
  apply_rate(line, cambio);
}

void apply_rate(Line& line, const Decimal& cambio) {
  line.precio_sin = line.a_pre_s * cambio;
  line.precio = line.a_pre * cambio;
  line.total_l = line.a_tot_l * cambio;
}

}  // namespace compras
