/*
 * Offers the payment methods in the order of their number and answers the number chosen.
 */
#include "session/sel_fpag.h"

#include "schema/payments.h"
#include "session/picker.h"

namespace compras {

std::string sel_fpag(Session& s, std::string_view start) {
  using schema::fpago;
  // With `whole` the user can also scroll back to the methods before `start`.
  return pick_code(s,
                   {.title = "SELECCIONE UNA FORMA DE PAGO",
                    .columns = {{"F.Pago", fpago.numero}, {"Descripción", fpago.descripcio}},
                    .order = {fpago.numero},
                    .choice = {fpago.numero},
                    .chosen_from = fpago,
                    .whole = true},
                   start);
}

}  // namespace compras
