#pragma once

#include "context/programs.h"
#include "formsdv/app.h"
#include "suite/stand_ins.h"

namespace compras {

/// Everything that programs expect to find around them: the desktop, the other programs, the
/// suite's routines and the forms' application object. The session has them while this lives.
class Workplace {
 public:
  Workplace(Session& s, ui::Desktop& desktop);
  ~Workplace();

 private:
  Session& s_;
  forms::App odvapp_;
  StandIns suite_;
  Programs programs_;
};

}  // namespace compras
