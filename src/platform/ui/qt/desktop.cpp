/*
 * Forwards the calls that program code makes on the desktop to one Shell, which holds the main
 * window, the notices and the input queue. Texts arrive as plain strings and are turned into Qt
 * strings here. Modal boxes are built over the shell's front window and run through its exec(), so
 * they stack on whatever is open. The only data handled here directly is the list of help topics,
 * which the help window reads.
 */
#include "platform/ui/desktop.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>

#include "platform/ui/qt/input.h"
#include "platform/ui/qt/notices.h"
#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::ui {

Desktop::Desktop(Display display, std::filesystem::path picture_folder)
    : shell_(std::make_unique<Shell>(display, std::move(picture_folder))) {
  // The handler captures this, so it holds only while the Desktop stays at its address. A later
  // set_error_handler() replaces it.
  set_error_handler([this](const std::exception& error) { wait_window(error.what()); });
}

// Defaulted here, where shell.h makes Shell a complete type, as deleting it requires.
Desktop::~Desktop() = default;

void Desktop::set_error_handler(std::function<void(const std::exception&)> handler) {
  shell_->error_handler = std::move(handler);
}

void Desktop::set_title(std::string_view title) {
  shell_->main_window().setWindowTitle(to_qt(title));
}

std::string Desktop::title() const { return shell_->main_window().windowTitle().toStdString(); }

void Desktop::set_status(std::string_view text) { shell_->notices().set_message(text); }

std::string Desktop::status() const { return shell_->notices().status(); }

void Desktop::press(std::string_view key) { shell_->input().press_next(Keystroke::named(key)); }

std::uint64_t Desktop::inputs() const { return shell_->input().inputs(); }

void Desktop::wait_window(std::string_view text) {
  // The listener hears the text before the notice goes up, so it need not wait for the key.
  announce(text);
  shell_->notices().wait_for_key(text);
}

void Desktop::wait_window_nowait(std::string_view text) {
  announce(text);
  shell_->notices().show_toast(text);
}

void Desktop::announce(std::string_view text) {
  if (shell_->notices().listener) shell_->notices().listener(text);
}

void Desktop::message_box(std::string_view text, std::string_view title) {
  QMessageBox box(QMessageBox::Warning, to_qt(title), to_qt(text).replace('\r', '\n'),
                  QMessageBox::Ok, &shell_->front_window());
  // Without this Qt would guess the format, and a text holding tags would be rendered instead of
  // shown as written.
  box.setTextFormat(Qt::PlainText);
  shell_->exec(box);
}

bool Desktop::data_form_is_active() const {
  // The answer is about the window in front at the moment of the call: true once that window
  // carries a valid value under this property name.
  return shell_->front_window().property("ctablaprincipal").isValid();
}

void Desktop::show_work(std::string_view text, std::string_view picture) {
  shell_->notices().show_work(text, picture);
}

void Desktop::show_progress(Int done, Int total) { shell_->notices().show_progress(done, total); }

void Desktop::end_work() { shell_->notices().end_work(); }

std::optional<std::filesystem::path> Desktop::choose_file(std::string_view title,
                                                          std::string_view filter,
                                                          const std::filesystem::path& folder) {
  QFileDialog dialog(&shell_->front_window(), to_qt(title), to_qt(folder.native()), to_qt(filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (shell_->exec(dialog) != QDialog::Accepted) return std::nullopt;
  // ExistingFile allows a single name, so an accepted dialog has one entry to take.
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::filesystem::path> Desktop::choose_new_file(std::string_view title,
                                                              std::string_view filter,
                                                              std::string_view extension,
                                                              const std::filesystem::path& folder) {
  QFileDialog dialog(&shell_->front_window(), to_qt(title), to_qt(folder.native()), to_qt(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Qt adds the suffix only to a name without one: with "csv", "pedidos" becomes "pedidos.csv" and
  // "pedidos.txt" stays. The file mode is left at AnyFile, so the name need not exist yet.
  dialog.setDefaultSuffix(to_qt(extension));
  dialog.setLabelText(QFileDialog::Accept, "Salvar");
  if (shell_->exec(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

void Desktop::add_help(HelpTopic topic) {
  // Names are compared in capitals, so adding "Pedidos" removes a known "PEDIDOS" and puts the new
  // topic last. The comparison must come before the move below, which empties topic.
  std::erase_if(help_topics_,
                [&](const HelpTopic& known) { return upper(known.name) == upper(topic.name); });
  help_topics_.push_back(std::move(topic));
}

}  // namespace compras::ui
