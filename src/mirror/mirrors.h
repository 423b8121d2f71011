#pragma once

// The mirror of each table: `sq_ent().update(s, header)`. Tables that the server alone writes have
// none, and are read with `refresh_rows`.

#include "mirror/mirror.h"

namespace compras {

const Mirror& sq_emp();  ///< empresa
const Mirror& sq_sis();  ///< sistemad, whose single row has no key
const Mirror& sq_usu();  ///< usuario
const Mirror& sq_der();  ///< derechos
const Mirror& sq_con();  ///< consulta
const Mirror& sq_ccc();  ///< cambiar

/// Navigations: 0 by code, 1 by name, 2 by annex, 3 by tax number.
const Mirror& sq_cli();  ///< clientes
const Mirror& sq_pro();  ///< proveedo

/// Navigations: 0 by code, 1 by reference, 2 by bar code, 3 by description, 4 by auxiliary code.
const Mirror& sq_art();  ///< articulo

const Mirror& sq_cod();   ///< cod_art
const Mirror& sq_fam();   ///< familia
const Mirror& sq_fab();   ///< fabrica
const Mirror& sq_di();    ///< division
const Mirror& sq_l();     ///< l_galde
const Mirror& sq_adu();   ///< aduana
const Mirror& sq_div();   ///< divisa
const Mirror& sq_alm();   ///< almacen
const Mirror& sq_lot();   ///< lotes
const Mirror& sq_llot();  ///< linlote
const Mirror& sq_fp();    ///< fpago
const Mirror& sq_lfp();   ///< linpago
const Mirror& sq_ldeu();  ///< lindeud

/// Navigations: 0 by number, 1 by party, 2 by reference, 3 by date. Only offers send their totals.
const Mirror& sq_ent();   ///< entrada
const Mirror& sq_albp();  ///< albpro
const Mirror& sq_comp();  ///< compra
const Mirror& sq_ofe();   ///< ofertas
const Mirror& sq_ped();   ///< pedido
const Mirror& sq_alb();   ///< albaran
const Mirror& sq_fac();   ///< factura
const Mirror& sq_pla();   ///< plantill
const Mirror& sq_sal();   ///< salidas, navigated by number alone

/// What a line last posted, `uc` to `uac`, is the server's to write and is not sent.
const Mirror& sq_lent();   ///< lineaent
const Mirror& sq_lalbp();  ///< linalbp
const Mirror& sq_lcom();   ///< lineacom
const Mirror& sq_lped();   ///< lineaped
const Mirror& sq_lfac();   ///< lineafac

const std::vector<const Mirror*>& all_mirrors();

/// Null when the table has no mirror.
const Mirror* mirror_of(const Table& table);

/// Composes the index columns of every row of a server's tables: for rows that were put there
/// through a `Database`, as an installation's first ones are.
void fill_index_columns(Database& server);

}  // namespace compras
