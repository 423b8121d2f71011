#pragma once

#include "context/programs.h"

namespace compras::albpro {

/// "albpro": the screen on which supplier delivery notes are typed.
void add_note_programs(Programs& programs);

}  // namespace compras::albpro
