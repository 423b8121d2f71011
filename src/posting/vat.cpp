/*
 * Reads the VAT rates from `sistemad` and answers which of them apply to a party on a date. Dates
 * before `fecha_iva2` are turned away by `refusal` alone; `rates` does not check them.
 */
#include "posting/vat.h"

#include "schema/company.h"
#include "session/lookups.h"

namespace compras {

using schema::sistemad;

std::string_view VatTable::refusal(Date fecha) const {
  if (!installed) return "NO SE HAN CALCULADO LOS TOTALES.\rNO ESTAN DEFINIDOS LOS TIPOS DE IVA";
  if (fecha >= fecha_iva2) return {};
  return "NO SE HAN CALCULADO LOS TOTALES.\rFECHA ANTERIOR AL ULTIMO CAMBIO DE IVA";
}

TaxRates VatTable::rates(TaxStatus party, Date fecha) const {
  // The range test guards the index below, where regime 4 is element 3.
  if (party.tipoiva < 1 || party.tipoiva > std::ssize(current)) return {};
  const TaxRates& of_regime = (fecha >= fecha_iva1 ? current : previous)[party.tipoiva - 1];
  return {of_regime.iva, party.recargo ? of_regime.rec : Brackets{}};
}

TaxRates VatTable::rates(TaxStatus party, Date fecha, std::string_view serie) const {
  return serie.starts_with('*') ? TaxRates{} : rates(party, fecha);
}

VatTable read_vat_table(Session& s) {
  // The empty table has `installed` false, so `refusal` turns away every date.
  if (ok_sis(s) != Lookup::found) return {};
  const Cursor& row = s.cursor(sistemad);
  row.will_read(sistemad.columns());
  VatTable table{true, row[sistemad.fecha_iva1], row[sistemad.fecha_iva2]};
  for (std::size_t regime = 0; regime < table.current.size(); ++regime) {
    table.current[regime] = {row[sistemad.iva[regime]], row[sistemad.rec[regime]]};
    table.previous[regime] = {row[sistemad.iva_ant[regime]], row[sistemad.rec_ant[regime]]};
  }
  return table;
}

}  // namespace compras
