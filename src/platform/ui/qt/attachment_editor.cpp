#include <QBoxLayout>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryFile>
#include <QUrl>

#include "platform/ui/dialogs.h"
#include "platform/ui/qt/shell.h"

namespace compras::ui {
namespace {

constexpr QSize kPreviewSize(520, 340);
constexpr qint64 kLargestFile = 32 << 20;

struct Medium {
  const char* family;  ///< Of its MIME types.
  const char* filter;
  const char* none;
  const char* refusal;
  const char* open_caption;
};

constexpr Medium kPicture{"image/", "Imágenes (*.bmp *.png *.jpg *.jpeg *.gif)", "Sin imagen",
                          "El fichero no es una imagen", "A&brir"};
constexpr Medium kSound{"audio/", "Sonidos (*.wav *.mp3 *.ogg *.flac)", "Sin sonido",
                        "El fichero no es un sonido", "&Reproducir"};

/// Shows an attachment, and lets the user replace it by a file, remove it, or open it in the
/// desktop's own viewer or player.
class AttachmentWindow : public QDialog {
 public:
  AttachmentWindow(Desktop& desktop, const Medium& medium, const Blob& attachment)
      : QDialog(&desktop.shell().front_window()),
        desktop_(desktop),
        medium_(medium),
        bytes_(QByteArray::fromStdString(attachment.bytes)) {
    preview_->setObjectName("adjunto");
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setMinimumSize(kPreviewSize.width(), &medium == &kSound ? 90 : kPreviewSize.height());
    add_button("Car&gar...", &AttachmentWindow::load);
    open_ = add_button(medium.open_caption, &AttachmentWindow::open_outside);
    remove_ = add_button("&Quitar", &AttachmentWindow::remove);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(preview_, 1);
    column->addWidget(buttons_);
    show_attachment();
  }

  Blob attachment() const { return {bytes_.toStdString()}; }

 private:
  QPushButton* add_button(const char* caption, void (AttachmentWindow::*action)()) {
    QPushButton* button = buttons_->addButton(caption, QDialogButtonBox::ResetRole);
    connect(button, &QPushButton::clicked, this,
            [this, action] { desktop_.shell().guard([&] { (this->*action)(); }); });
    return button;
  }

  /// Empty for bytes of another medium, which are never handed to the desktop to open.
  QString suffix_of(const QByteArray& bytes) const {
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    if (&medium_ == &kSound && type.inherits("application/ogg")) return "ogg";
    if (&medium_ == &kPicture && bytes.startsWith("BM")) return "bmp";
    return type.name().startsWith(medium_.family) ? type.preferredSuffix() : QString();
  }

  void show_attachment() {
    open_->setEnabled(!suffix_of(bytes_).isEmpty());
    remove_->setEnabled(!bytes_.isEmpty());
    QPixmap picture;
    if (&medium_ == &kPicture && picture.loadFromData(bytes_)) {
      const QSize size = picture.size().boundedTo(kPreviewSize);
      preview_->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
      preview_->setText(bytes_.isEmpty()
                            ? medium_.none
                            : "Adjunto de " + locale().formattedDataSize(bytes_.size()));
    }
  }

  void load() {
    const auto path = desktop_.choose_file(windowTitle().toStdString(), medium_.filter);
    if (!path) return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) return refuse("No se puede leer el fichero");
    if (file.size() > kLargestFile) return refuse("El fichero ocupa más de 32 MB");
    const QByteArray bytes = file.readAll();
    if (suffix_of(bytes).isEmpty()) return refuse(medium_.refusal);
    bytes_ = bytes;
    show_attachment();
  }

  void remove() {
    bytes_.clear();
    show_attachment();
  }

  void open_outside() {
    // The copy must outlive this window, since the other program opens it in its own time.
    auto* copy = new QTemporaryFile(QDir::temp().filePath("XXXXXX." + suffix_of(bytes_)), parent());
    const bool written = copy->open() && copy->write(bytes_) == bytes_.size() && copy->flush();
    if (!written || !QDesktopServices::openUrl(QUrl::fromLocalFile(copy->fileName()))) {
      refuse("No hay ningún programa con el que abrirlo");
    }
  }

  void refuse(std::string_view why) { desktop_.message_box(why, "Atención"); }

  Desktop& desktop_;
  const Medium& medium_;
  QByteArray bytes_;
  QLabel* preview_ = new QLabel(this);
  QDialogButtonBox* buttons_ =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* open_;
  QPushButton* remove_;
};

bool edit(Desktop& desktop, std::string_view title, const Medium& medium, Blob& attachment) {
  AttachmentWindow window(desktop, medium, attachment);
  window.setWindowTitle(to_qt(title));
  if (desktop.shell().exec(window) != QDialog::Accepted) return false;
  return std::exchange(attachment, window.attachment()) != attachment;
}

}  // namespace

bool edit_picture(Desktop& desktop, std::string_view title, Blob& picture) {
  return edit(desktop, title, kPicture, picture);
}

bool edit_sound(Desktop& desktop, std::string_view title, Blob& sound) {
  return edit(desktop, title, kSound, sound);
}

}  // namespace compras::ui
