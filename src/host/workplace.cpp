/*
 * Lends the session its desktop, suite routines and program list, then registers the programs in
 * that list. The session is held by reference and must outlive this object.
 */
#include "host/workplace.h"

#include "albpro/note_screen.h"
#include "entradas/invoice_screen.h"
#include "formsdv/designer/designer_program.h"
#include "host/help_topics.h"
#include "intake/intake_screen.h"
#include "suite/document_programs.h"
#include "suite/listings.h"
#include "suite/master_files.h"

namespace compras {

Workplace::Workplace(Session& s, ui::Desktop& desktop) : s_(s), odvapp_(s) {
  s.desktop = &desktop;
  s.suite = &suite_;
  s.programs = &programs_;
  add_help_topics(desktop);

  // In the order of the main menu.
  entradas::add_invoice_programs(programs_);
  albpro::add_note_programs(programs_);
  add_document_programs(programs_);
  add_master_file_programs(programs_, odvapp_);
  add_listing_programs(programs_, odvapp_);
  add_intake_programs(programs_);
  forms::add_designer_programs(programs_, odvapp_);
}

// The suite and the program list are members that are about to be destroyed, so the session must
// not keep pointers to them.
Workplace::~Workplace() {
  s_.desktop = nullptr;
  s_.suite = nullptr;
  s_.programs = nullptr;
}

}  // namespace compras
