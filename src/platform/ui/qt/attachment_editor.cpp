/*
 * Lets the user view and change a picture or sound held as bytes, and reads such bytes from a
 * file. A chosen file passes through read_medium, which tests its size and content, not its name,
 * before the bytes are taken. The window works on its own copy, and edit writes that back only
 * when the user accepts. Pictures and sounds share this code and differ by the Medium that is
 * passed along.
 */
#include <QBoxLayout>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryFile>
#include <QUrl>

#include <variant>

#include "platform/os/file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt/shell.h"

namespace compras::ui {
namespace {

constexpr QSize kPreviewSize(520, 340);
// 32 times 1,048,576 is 33,554,432 bytes, and a file of exactly that size is still taken. The
// refusal in read_medium spells out the 32 MB, so both must change together.
constexpr qint64 kLargestFile = 32 << 20;

// What tells pictures from sounds. The code compares the address of a Medium with those of
// kPicture and kSound, so it must be passed by reference: a copy would match neither.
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

/// Empty for bytes of another medium, which are never handed to the desktop to open.
QString suffix_of(const QByteArray& bytes, const Medium& medium) {
  const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
  // This container's type name begins with "application/", so the family test below would turn it
  // away.
  if (&medium == &kSound && type.inherits("application/ogg")) return "ogg";
  if (&medium == &kPicture && bytes.startsWith("BM")) return "bmp";
  // A type of the right family for which the database knows no suffix gives an empty answer too,
  // and so counts as another medium.
  return type.name().startsWith(medium.family) ? type.preferredSuffix() : QString();
}

/// The bytes of a file that the user chose, or why it will not do. Only a regular file is opened,
/// and without waiting: a pipe would never answer.
std::variant<QByteArray, std::string> read_medium(const std::filesystem::path& path,
                                                  const Medium& medium) {
  try {
    const InputFile file(path);
    // Tested before reading, so that a huge file is not brought into memory.
    if (file.size() > kLargestFile) return std::string("El fichero ocupa más de 32 MB");
    QByteArray bytes = QByteArray::fromStdString(file.read(0, file.size()));
    if (suffix_of(bytes, medium).isEmpty()) return std::string(medium.refusal);
    return bytes;
  } catch (const FileError& error) {
    return "No se puede leer el fichero\r" + std::string(error.what());
  }
}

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
    // Must come after the add_button calls, since it uses open_ and remove_, which have no value
    // until then.
    show_attachment();
  }

  Blob attachment() const { return {bytes_.toStdString()}; }

 private:
  QPushButton* add_button(const char* caption, void (AttachmentWindow::*action)()) {
    // ResetRole makes the box emit neither accepted nor rejected, so these buttons leave the
    // window open.
    QPushButton* button = buttons_->addButton(caption, QDialogButtonBox::ResetRole);
    connect(button, &QPushButton::clicked, this,
            [this, action] { desktop_.shell().guard([&] { (this->*action)(); }); });
    return button;
  }

  QString suffix_of(const QByteArray& bytes) const { return ui::suffix_of(bytes, medium_); }

  void show_attachment() {
    open_->setEnabled(!suffix_of(bytes_).isEmpty());
    remove_->setEnabled(!bytes_.isEmpty());
    QPixmap picture;
    if (&medium_ == &kPicture && picture.loadFromData(bytes_)) {
      // Bounding first means that a picture is shrunk but never enlarged: 1000 by 200 is bounded
      // to 520 by 200 and scaled to 520 by 104, while 100 by 50 stays as it is.
      const QSize size = picture.size().boundedTo(kPreviewSize);
      preview_->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
      preview_->setText(bytes_.isEmpty()
                            ? medium_.none
                            : "Adjunto de " + locale().formattedDataSize(bytes_.size()));
    }
  }

  // Giving up the choice or picking an unsuitable file leaves the present attachment as it was.
  void load() {
    const auto path = desktop_.choose_file(windowTitle().toStdString(), medium_.filter);
    if (!path) return;
    auto read = read_medium(*path, medium_);
    if (const auto* refusal = std::get_if<std::string>(&read)) return refuse(*refusal);
    bytes_ = std::get<QByteArray>(std::move(read));
    show_attachment();
  }

  void remove() {
    bytes_.clear();
    show_attachment();
  }

  void open_outside() {
    // The copy must outlive this window, since the other program opens it in its own time.
    auto* copy = new QTemporaryFile(QDir::temp().filePath("XXXXXX." + suffix_of(bytes_)), parent());
    // Flushing hands the bytes to the system before another program reads them; a short write
    // counts as a failure.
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
  // exchange returns the old attachment, which is compared with the new one now in its place, so
  // accepting without a change, or after loading identical bytes, answers false.
  return std::exchange(attachment, window.attachment()) != attachment;
}

}  // namespace

bool edit_picture(Desktop& desktop, std::string_view title, Blob& picture) {
  return edit(desktop, title, kPicture, picture);
}

bool edit_sound(Desktop& desktop, std::string_view title, Blob& sound) {
  return edit(desktop, title, kSound, sound);
}

// Applies the same tests as the window's load, without opening that window; after a refusal has
// been shown, the caller gets nothing.
std::optional<Blob> read_attachment(Desktop& desktop, const std::filesystem::path& file,
                                    bool picture) {
  auto read = read_medium(file, picture ? kPicture : kSound);
  if (const auto* refusal = std::get_if<std::string>(&read)) {
    desktop.message_box(*refusal, "Atención");
    return std::nullopt;
  }
  return Blob{std::get<QByteArray>(read).toStdString()};
}

}  // namespace compras::ui
