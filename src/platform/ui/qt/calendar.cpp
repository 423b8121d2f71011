/*
 * Shows a month beside the note of the selected day, and keeps the notes in an INI file with one
 * key per day, its ISO date. Moving the selection loads a note; each edit of the text goes into
 * the settings at once, so closing the window discards nothing. show_calendar opens the file, runs
 * the window and then reports a failure to save.
 */
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextCharFormat>

#include "platform/ui/dialogs.h"
#include "platform/ui/qt/shell.h"

namespace compras::ui {
namespace {

class CalendarWindow : public QDialog {
 public:
  CalendarWindow(QSettings& notes, QWidget* parent) : QDialog(parent), notes_(notes) {
    setWindowTitle("Calendario/Agenda");
    month_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    month_->setMinimumSize(360, 280);
    note_->setObjectName("cita");
    note_->setPlaceholderText("Citas del día");
    note_->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* grid = new QGridLayout(this);
    grid->addWidget(month_, 0, 0);
    grid->addWidget(note_, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);

    // The marks and the first note are put in place before the signals are connected, so opening
    // the window changes no note.
    for (const QString& day : notes.childKeys()) mark(QDate::fromString(day, Qt::ISODate), true);
    show_note();
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(month_, &QCalendarWidget::selectionChanged, this, &CalendarWindow::show_note);
    connect(note_, &QPlainTextEdit::textChanged, this, &CalendarWindow::keep_note);
  }

 private:
  QString day() const { return month_->selectedDate().toString(Qt::ISODate); }

  void show_note() {
    // setPlainText emits textChanged, which would make keep_note write back the note just read.
    const QSignalBlocker unchanged(note_);
    note_->setPlainText(notes_.value(day()).toString());
  }

  void keep_note() {
    const QString note = note_->toPlainText();
    // An emptied note loses its key, so that its day is not marked when the diary is next opened.
    note.isEmpty() ? notes_.remove(day()) : notes_.setValue(day(), note);
    mark(month_->selectedDate(), !note.isEmpty());
  }

  void mark(QDate date, bool has_note) {
    QTextCharFormat format;
    format.setFontWeight(has_note ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(has_note);
    month_->setDateTextFormat(date, format);
  }

  QSettings& notes_;
  QCalendarWidget* month_ = new QCalendarWidget(this);
  QPlainTextEdit* note_ = new QPlainTextEdit(this);
};

}  // namespace

void show_calendar(Desktop& desktop, const std::filesystem::path& diary) {
  // Reading a pipe in its place would wait for ever.
  std::error_code missing;
  const auto type = std::filesystem::status(diary, missing).type();
  // A diary that does not exist yet is let through: QSettings creates it when notes are first
  // saved.
  if (type != std::filesystem::file_type::not_found &&
      type != std::filesystem::file_type::regular) {
    return desktop.wait_window("No se puede abrir la agenda " + diary.native() +
                               ": no es un fichero");
  }
  QSettings notes(to_qt(diary.native()), QSettings::IniFormat);
  CalendarWindow window(notes, &desktop.shell().front_window());
  desktop.shell().exec(window);
  // Writes pending changes now, so that the status below tells whether they could be saved.
  notes.sync();
  if (notes.status() != QSettings::NoError) {
    desktop.wait_window("No se ha podido guardar la agenda en " + diary.native());
  }
}

}  // namespace compras::ui
