/*
 * Shows messages and questions in Qt boxes, both through run_box(). A question waits for its
 * answer, while a message is handed to the database session to be shown once no transaction is
 * open, so callers cannot count on its having been read.
 */
#include "formsdv/base/message_box.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

QMessageBox::Icon qt_icon(Icon icon) {
  switch (icon) {  // clang-format off
    case Icon::none: break;
    case Icon::information: return QMessageBox::Information;
    case Icon::exclamation: return QMessageBox::Warning;
    case Icon::question: return QMessageBox::Question;
    case Icon::stop: return QMessageBox::Critical;
  }  // clang-format on
  return QMessageBox::NoIcon;
}

int run_box(App& app, std::string_view text, std::string_view title, Icon icon,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton initial) {
  QMessageBox box(qt_icon(icon), ui::to_qt(title), ui::to_qt(replace_all(text, "\r", "\n")),
                  buttons, &window_on_top(app));
  // Keeps Qt from reading characters such as < in the text as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(initial);
  // Keeps the text as the caller gave it, before its carriage returns became line feeds.
  box.setProperty("message", ui::to_qt(text));
  return app.s.desktop->shell().exec(box);
}

}  // namespace

QWidget& window_on_top(App& app) {
  // A box must belong to the modal window in front, if there is one, rather than to the main
  // window that it blocks.
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? *modal : app.s.desktop->shell().main_window();
}

void message_box(App& app, std::string_view text, std::string_view title, Icon icon) {
  // The box may open after the caller has returned, so the strings are copied; views could dangle
  // by then. The application is held by reference and must still exist.
  app.s.db.after_transaction([&app, text = std::string(text), title = std::string(title), icon] {
    run_box(app, text, title, icon, QMessageBox::Ok, QMessageBox::Ok);
  });
}

bool question_box(App& app, std::string_view text, std::string_view title, Icon icon,
                  Answer initial) {
  return run_box(app, text, title, icon, QMessageBox::Yes | QMessageBox::No,
                 initial == Answer::si ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace compras::forms
