#pragma once

#include "formsdv/base/formodal.h"
#include "formsdv/controls/image.h"
#include "formsdv/controls/text_box.h"

namespace compras::forms {

/// Shows an image file; nothing when it does not exist.
class FrmDaImg : public FrmDa {
 public:
  /// Null when no file is named.
  static std::unique_ptr<FrmDaImg> create(App& app, const std::filesystem::path& file);

  Image& Imgfoto1;
  TextBox& Text1;

 private:
  FrmDaImg(App& app, const std::filesystem::path& file);
};

}  // namespace compras::forms
