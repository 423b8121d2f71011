// What the rows that a data form edits hold against what is stored: whether they have changed,
// their stored values put back, and new rows.

#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/frmbasicodatos_parts.h"
#include "platform/ui/desktop.h"

namespace compras::forms {

// Matches an alias, trimmed and in any case, against the name each table has now and the one it
// was declared with. A blank alias means the header. A table whose declared name is empty never
// matches, so a form without lines does not take a blank alias for them.
FrmBasicoDatos::Buffer FrmBasicoDatos::buffer_of(std::string_view alias) const {
  const std::string named = lower(trim(alias));
  const auto is = [&](const std::string& prefixed, const std::string& declared) {
    return !declared.empty() && (named == lower(prefixed) || named == lower(declared));
  };
  if (named.empty() && tabla_principal) return Buffer::header;
  if (is(cTablaPrincipal, cTablaPrincipalInicial)) return Buffer::header;
  if (is(cTablaLineas, cTablaLineasInicial)) return Buffer::lines;
  return Buffer::none;
}

// Starts a new row in the named buffer, through the layer oCapa when there is one and on the
// form's own rows otherwise. False means that the alias names no buffer here.
bool FrmBasicoDatos::ReciclaEn(std::string_view tcAlias, bool tlRecicla) {
  static_cast<void>(tlRecicla);
  const Buffer buffer = buffer_of(tcAlias);
  if (buffer == Buffer::none || (buffer == Buffer::lines && !lineas())) {
    s.desktop->wait_window_nowait("No Existe la Tabla");
    return false;
  }
  WorkRow* added = nullptr;
  if (buffer == Buffer::header) {
    if (oCapa) {
      oCapa->Limpia();
    } else {
      main_->blank(valores_nuevos());
    }
    added = &cabecera();
  } else {
    if (oCapa) {
      oCapa->Empezar_interno_Linea();
    } else {
      // keep() has to come first: it leaves the current line among the others before start_new()
      // begins another.
      lines_->keep();
      lines_->start_new(enlace_mostrado());
    }
    added = &lineas()->current();
  }
  // The company is set last, on the row that has just been blanked, so that a new row belongs to
  // the current one.
  if (const AnyColumn* empresa = added->table().find_column("empresa")) {
    added->set(*empresa, s.empresa_actual);
  }
  return true;
}

// Gives 2 for a new row, 1 for an edited stored one and 0 for no change. With a layer the answer
// only tells whether the header exists, so it is 1 or 2 and never 0.
int FrmBasicoDatos::Modificado(std::string_view tcAlias, bool tlMsg) const {
  if (oCapa) return oCapa->Existe_cabecera() ? 1 : 2;
  const Buffer buffer = buffer_of(tcAlias);
  const bool buffered =
      buffer == Buffer::header ? main_.has_value() : buffer == Buffer::lines && lines_.has_value();
  if (!buffered) {
    s.desktop->wait_window_nowait("NO se ha establecido el BUFFER");
    return 0;
  }
  const auto state = [](const WorkRow& row) { return row.appended() ? 2 : row.edited() ? 1 : 0; };
  int found = 0;
  if (buffer == Buffer::header) {
    found = state(*main_);
  } else {
    // The lines are buffered as a table: the first of them that has changed tells.
    for (const std::size_t position : lines_->modified()) {
      found = state(lines_->rows()[position]);
      break;
    }
    // The current line is looked at only when the others report nothing. A new line where nothing
    // was typed is not edited and so counts as unchanged.
    if (found == 0 && lines_->current().edited()) found = state(lines_->current());
  }
  if (found == 0 && tlMsg) s.desktop->wait_window_nowait("NO se han Modificado Datos");
  return found;
}

// The alias TODAS reverts header and lines together. For the lines, tlFilas rereads them all;
// without it only the current line is put back.
void FrmBasicoDatos::TRevert(bool tlFilas, std::string_view tcAlias) {
  const bool every = upper(trim(tcAlias)) == "TODAS";
  const Buffer buffer = every ? Buffer::none : buffer_of(tcAlias);
  if (every || buffer == Buffer::header) {
    WorkRow& shown = cabecera();
    Cursor& row = oCapa ? oCapa->cFich_cabecera() : tabla(*tabla_principal);
    // A new header has no stored values to return to, and one whose record is not found keeps what
    // it shows.
    if (!shown.appended() && row.go_to(shown.record())) shown.load(row);
  }
  if ((every || buffer == Buffer::lines) && lineas()) {
    WorkLines& lines = *lineas();
    if (tlFilas && oCapa) {
      oCapa->Traer_lineas();
      oCapa->Empezar_interno_Linea();
    } else if (tlFilas) {
      load_lines_without_layer();
    } else if (WorkRow& current = lines.current(); current.appended()) {
      // A new line is reverted by starting another in its place, linked to the header shown.
      oCapa ? oCapa->Empezar_interno_Linea() : lines.start_new(enlace_mostrado());
    } else if (Cursor& row = tabla(*tabla_lineas); row.go_to(current.record())) {
      current.load(row);
    }
  }
}

}  // namespace compras::forms
