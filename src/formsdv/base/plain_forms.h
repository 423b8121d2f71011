#pragma once

#include "formsdv/base/form.h"

namespace compras::forms {

/// An ordinary empty form.
class FrmBase : public Form {
 public:
  explicit FrmBase(App& app, std::string name = "frmbase", int width = 375, int height = 250);
};

/// A window above all others, that the user cannot close.
class FrmTopBase : public Form {
 public:
  explicit FrmTopBase(App& app, std::string name = "frmtopbase", int width = 375, int height = 120);
};

/// A modal window for whatever its caller adds. Escape ends it.
class FrmInfo : public Form {
 public:
  explicit FrmInfo(App& app, std::string_view tcComo = {});

 protected:
  bool key_press(const QKeyEvent& key) override;
};

/// The base of the data forms. Escape ends it.
class FrmBasico : public Form {
 public:
  explicit FrmBasico(App& app, std::string name = "frmbasico", int width = 375, int height = 250,
                     WindowStyle style = {});

  /// Refreshes it without flicker.
  void refresca();

  /// Only hides it, so that it stays available to its owner.
  void release() { hide(); }

 protected:
  bool key_press(const QKeyEvent& key) override;
};

}  // namespace compras::forms
