#pragma once

// Users and their rights, stations, stored queries and the server's work queue.

#include "schema/attachable.h"

namespace compras::schema {

struct Usuario : Table {
  Usuario() : Table("usuario") {}

  TextColumn usuario = text("usuario", 3);
  TextColumn nombre = text("nombre", 40);
  TextColumn clave_hash = text("clave_hash", 128);  ///< Of the password; empty when there is none.
  TextColumn emp_entrar = text("emp_entrar", 4);    ///< The only company allowed; empty for all.
  BoolColumn en_uso = logical("en_uso");            ///< Signed in.

  Index by_usuario = index("usuario", {usuario});
};

/// What a user may do in a program. Without a row, everything.
struct Derechos : Attachable {
  Derechos() : Attachable("derechos") {}

  TextColumn usuario = text("usuario", 3);
  TextColumn programa = text("programa", 10);
  BoolColumn permiso = logical("permiso");
  BoolColumn altas = logical("altas");
  BoolColumn bajas = logical("bajas");
  BoolColumn modifica = logical("modifica");
  BoolColumn consulta = logical("consulta");
  BoolColumn traspaso = logical("traspaso");
  TextColumn empresa = text("empresa", 4);
  BoolColumn en_euro = logical("en_euro");

  Index by_clave = index("clave", {usuario, programa});
};

struct Estacion : Table {
  Estacion() : Table("estacion") {}

  TextColumn empresa = text("empresa", 4);
  TextColumn codigo = text("codigo", 10);
  TextColumn cpsswcont = text("cpsswcont", 128);  ///< Guards the station's counters.

  Index by_codigo = index("unico", {empresa, codigo});
};

/// The stored queries.
struct Consulta : Table {
  Consulta() : Table("consulta") {}

  IntColumn numero = whole("numero");
  TextColumn nombre = text("nombre", 60);
  TextColumn orden0 = memo("orden0");  ///< The statement, with `?ww1` to `?ww100` for its values.

  Index by_numero = index("numero", {numero});
};

/// The documents that wait for the server to recompute what derives from them.
struct Cambiar : Table {
  Cambiar() : Table("cambiar") {}

  TextColumn fich = text("fich", 10);  ///< The name of the document's header table.
  TextColumn empresa = text("empresa", 4);
  TextColumn serie = text("serie", 2);
  IntColumn numero = whole("numero");

  Index by_document = index("documento", {fich, empresa, serie, numero});
};

extern const Usuario usuario;
extern const Derechos derechos;
extern const Estacion estacion;
extern const Consulta consulta;
extern const Cambiar cambiar;

}  // namespace compras::schema
