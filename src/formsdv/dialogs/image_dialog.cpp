/*
 * Shows one image with its file name in a disabled box; `create` gives null for an empty path, so
 * callers must test its result.
 */
#include "formsdv/dialogs/image_dialog.h"

namespace compras::forms {

std::unique_ptr<FrmDaImg> FrmDaImg::create(App& app, const std::filesystem::path& file) {
  return std::unique_ptr<FrmDaImg>(file.empty() ? nullptr : new FrmDaImg(app, file));
}

FrmDaImg::FrmDaImg(App& app, const std::filesystem::path& file)
    : FrmDa(app, "frmdaimg", 560, 460),
      Imgfoto1(add<Image>("Imgfoto1", body())),
      Text1(add<TextBox>("Text1", {kMargin, 421, 415})) {
  set_texts("Muestra la Imagen", "Imagen.jpg");
  hide_cancelar();
  Text1.set_enabled(false);
  Text1.set_value(file.filename().string());
  // The full path is put in the caption only when the image could be shown.
  if (Imgfoto1.show_file(file)) Etqdialog1.set_caption(file.string());
}

}  // namespace compras::forms
