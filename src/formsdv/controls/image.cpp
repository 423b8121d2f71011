#include "formsdv/controls/image.h"

#include <QLabel>
#include <QMovie>

#include "formsdv/base/form.h"
#include "platform/ui/qt/shell.h"

namespace compras::forms {

Image::Image(const Place& place) : Control(place, Kind::image, new QLabel) {
  widget_as<QLabel>().setAlignment(Qt::AlignCenter);
}

void Image::set_picture(std::string_view picture) {
  auto& label = widget_as<QLabel>();
  label.setScaledContents(true);
  label.setPixmap(form().s.desktop->shell().icon(picture).pixmap(label.size()));
}

void Image::set_natural_picture(std::string_view picture) {
  const QIcon icon = form().s.desktop->shell().icon(picture);
  // A picture file has one size; a theme icon is drawn at the size of the frame.
  const QList<QSize> sizes = icon.availableSizes();
  auto& label = widget_as<QLabel>();
  if (icon.name().isEmpty() && !sizes.empty()) label.resize(sizes.front());
  label.setPixmap(icon.pixmap(label.size()));
}

namespace {

/// A file of the application's own resources, or a regular one: a pipe would never answer.
bool may_open(const std::filesystem::path& file) {
  std::error_code unreadable;
  return file.native().starts_with(':') || std::filesystem::is_regular_file(file, unreadable);
}

}  // namespace

bool Image::show_file(const std::filesystem::path& file) {
  if (!may_open(file)) return false;
  QPixmap image(ui::to_qt(file.string()));
  auto& label = widget_as<QLabel>();
  if (image.width() > label.width() || image.height() > label.height()) {
    image = image.scaled(label.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  label.setPixmap(image);
  return !image.isNull();
}

bool Image::play(const std::filesystem::path& file) {
  if (!may_open(file)) return false;
  auto& label = widget_as<QLabel>();
  auto movie = std::make_unique<QMovie>(ui::to_qt(file.string()));
  if (!movie->isValid()) return false;
  movie->setParent(&label);
  movie->setScaledSize(label.size());
  label.setMovie(movie.get());
  movie.release()->start();
  return true;
}

}  // namespace compras::forms
