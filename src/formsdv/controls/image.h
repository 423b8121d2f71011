#pragma once

#include <filesystem>

#include "formsdv/controls/control.h"

namespace compras::forms {

/// A still or a moving picture.
class Image : public Control {
 public:
  explicit Image(const Place& place);

  /// An installation's picture, by its name, stretched to fill the frame.
  void set_picture(std::string_view picture);

  /// The same at its natural size, which becomes the control's.
  void set_natural_picture(std::string_view picture);

  /// An image file, made to fit when it is too large. False when the file holds no image.
  bool show_file(const std::filesystem::path& file);

  /// Plays an animation file over and over. False, with the frame left as it was, for a file that
  /// cannot be played.
  bool play(const std::filesystem::path& file);
};

}  // namespace compras::forms
