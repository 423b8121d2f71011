/*
 * Turns a picture's file name into an icon and remembers the result under the bare lower-case
 * name. On a first request, load tries the installation's folder, then a drawn coin or a theme
 * icon from the table, and at last asks the user. A name without an extension skips all that and
 * goes straight to the theme. Loading can therefore open a dialog and hold up the caller.
 */
#include "platform/ui/qt/pictures.h"

#include <fmt/core.h>

#include <QDir>
#include <QFileDialog>
#include <QPainter>

#include <algorithm>

#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

struct StandIn {
  std::string_view file;
  std::string_view icon;       ///< Of the theme, or the sign to draw on a coin.
  bool of_message = false;     ///< It illustrates the question, wait and notice windows.
  const char* coin = nullptr;  ///< The coin's colour.
};

// Names must be in lower case here, because the search is exact and icon has already lowered what
// it looks for. An entry with a colour is drawn, so its second text is the sign and not a theme
// name.
constexpr StandIn kStandIns[] = {
    {"int.bmp", "dialog-question", true},
    {"atencion.bmp", "dialog-warning", true},
    {"reloj.bmp", "chronometer", true},
    {"cubo.bmp", "user-trash", true},
    {"disk.bmp", "media-floppy", true},
    {"salvar.bmp", "media-floppy", true},
    {"a_euro.bmp", "€", true, "#2a6fdb"},
    {"a_pta.bmp", "Pt", true, "#b7791f"},
    {"euro.bmp", "€", false, "#2a6fdb"},
    {"pta.bmp", "Pt", false, "#b7791f"},
    {"cmon.bmp", "view-currency-list"},
    {"ok.bmp", "dialog-ok-apply"},
    {"okpq.bmp", "dialog-ok-apply"},
    {"hay.bmp", "emblem-checked"},
    {"salir97.bmp", "application-exit"},
    {"pri97.bmp", "go-first"},
    {"ant97.bmp", "go-previous"},
    {"sig97.bmp", "go-next"},
    {"ult97.bmp", "go-last"},
    {"lista97.bmp", "edit-find"},
    {"disco97.bmp", "document-save"},
    {"impres97.bmp", "document-print"},
    {"imprei97.bmp", "document-print-direct"},
    {"limpia97.bmp", "document-new"},
    {"goma97.bmp", "edit-delete"},
    {"empres97.bmp", "view-bank"},
    {"boli97.bmp", "document-edit"},
    {"camara97.bmp", "camera-photo"},
    {"sonido97.bmp", "audio-volume-high"},
    {"help97.bmp", "help-contents"},
    {"card97.bmp", "view-list-details"},
    {"monit97.bmp", "document-print-preview"},
    {"present.bmp", "view-presentation"},
    {"dbf97.bmp", "server-database"},
    {"txt97.bmp", "text-x-generic"},
    {"xls97.bmp", "x-office-spreadsheet"},
    {"copy.bmp", "edit-copy"},
    {"cut.bmp", "edit-cut"},
    {"paste.bmp", "edit-paste"},
    {"delete.bmp", "edit-delete"},
    {"undo.bmp", "edit-undo"},
    {"redo.bmp", "edit-redo"},
    {"mo.bmp", "document-properties"},
    {"app.ico", "wallet-open"},
};

// The disc is inset by two pixels on each side, 92 of 96, so that its smoothed edge is not cut
// off.
QIcon coin(std::string_view sign, const char* colour) {
  QPixmap pixmap(96, 96);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(colour));
  painter.drawEllipse(pixmap.rect().adjusted(2, 2, -2, -2));
  QFont font = painter.font();
  font.setPixelSize(56);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, to_qt(sign));
  painter.end();
  return pixmap;
}

}  // namespace

QIcon Pictures::icon(std::string_view name, QWidget& asking_window) {
  if (is_blank(name)) return {};
  // With no slash, find_last_of gives npos, and adding one wraps to 0, which keeps the whole name.
  // "DIB\OK.BMP" becomes "ok.bmp".
  const std::string file = lower(name.substr(name.find_last_of("/\\") + 1));
  if (const auto found = loaded_.find(file); found != loaded_.end()) return found->second;
  // The right side runs first, so the entry appears once load has returned. An empty icon is
  // stored too.
  return loaded_[file] = load(file, asking_window);
}

QString Pictures::own_file(std::string_view name) const {
  // An empty path would make QDir look in the current directory.
  if (folder_.empty()) return {};
  const QDir folder(to_qt(folder_.native()));
  // The name serves as a filter, which QDir matches without regard to case.
  const QFileInfoList files = folder.entryInfoList({to_qt(name)}, QDir::Files);
  return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

QIcon Pictures::load(const std::string& name, QWidget& asking_window) const {
  const std::size_t dot = name.rfind('.');
  if (dot == name.npos) return QIcon::fromTheme(to_qt(name));
  if (const QString file = own_file(name); !file.isEmpty()) return QIcon(file);

  const StandIn* stand_in = std::ranges::find(kStandIns, name, &StandIn::file);
  // When nothing matches, stand_in points past the table, so `known` has to be tested before each
  // use of it.
  const bool known = stand_in != std::end(kStandIns);
  if (known && stand_in->coin) return coin(stand_in->icon, stand_in->coin);
  if (known && QIcon::hasThemeIcon(to_qt(stand_in->icon))) {
    return QIcon::fromTheme(to_qt(stand_in->icon));
  }
  // For a missing "int.bmp" the title keeps the extension, "Where is int.bmp?"; for "ok.bmp" it
  // drops it, "¿Dónde está ok?".
  const std::string title = known && stand_in->of_message
                                ? fmt::format("Where is {}?", name)
                                : fmt::format("¿Dónde está {}?", name.substr(0, dot));
  // Cancelling gives an empty path and so an empty icon.
  return QIcon(QFileDialog::getOpenFileName(&asking_window, to_qt(title), to_qt(folder_.native())));
}

}  // namespace compras::ui
