#pragma once

#include "formsdv/app.h"
#include "platform/reports/evaluator.h"

namespace compras::forms {

/// The application object as stored expressions and users' code read it, under the name `ODVAPP`.
reports::Object odvapp(const App& app);

}  // namespace compras::forms
