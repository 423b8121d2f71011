#pragma once

#include "formsdv/base/formodal.h"
#include "formsdv/controls/lists.h"

namespace compras::forms {

/// Lets the user choose among the companies that they may work in: `FrmDaEmpresa(app).run()`.
/// When it unloads, however it was closed, the company that the list stands on becomes the current
/// one and its settings are loaded. With no company to offer, the current one stays.
class FrmDaEmpresa : public FrmDa {
 public:
  explicit FrmDaEmpresa(App& app);

  ListBox& Lstlistboxbase1;

  /// A single company is chosen without asking.
  void show() override;

 private:
  void unload() override;
};

}  // namespace compras::forms
