/*
 * Shows help in a modal dialog made anew for each call, from a fixed keyboard topic followed by
 * copies of the desktop's topics. Row k of the index stands for topics_[k], and the selection
 * drives everything: search and go_to() only change the current row, and its signal fills the
 * page. Rows must therefore be hidden, not removed, when the list is narrowed.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>

#include "platform/ui/dialogs.h"
#include "platform/ui/qt/shell.h"

namespace compras::ui {
namespace {

// Markdown, rendered by show_topic(). It describes keys that FormLoop::on_key() handles, such as
// F10 and Alt+F1, so a change there belongs here too.
constexpr std::string_view kKeysHelp = R"(
- **Tab**, **Intro** o **Flecha abajo** pasan al campo siguiente; **Mayús+Tab** o **Flecha arriba**, al anterior.
- Al entrar en un campo su contenido queda seleccionado: lo que escriba lo sustituye.
- Los números admiten el punto o la coma como separador decimal.
- Las fechas se escriben como `15/01/2026`, `15/01/26` o `150126`.
- **Alt** y la letra subrayada pulsan un botón o abren un menú; **F10** abre siempre el menú.
- En una lista, las flechas, **RePág**, **AvPág**, **Inicio** y **Fin** mueven la selección, e **Intro** la elige.
- **F1** abre esta ayuda y **Alt+F1** la del proceso en curso. **Esc** cierra la ventana.
)";

/// The topics at the left, narrowed by what is typed above them, and the chosen one at the right.
class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(Desktop& desktop) : QDialog(&desktop.shell().front_window()) {
    // The empty name makes this the topic that go_to("") finds, as plain F1 asks for.
    topics_.push_back({"", "Manejo del teclado", std::string(kKeysHelp)});
    topics_.insert(topics_.end(), desktop.help_topics().begin(), desktop.help_topics().end());
    for (const HelpTopic& topic : topics_) index_->addItem(to_qt(topic.title));

    setWindowTitle("Ayuda");
    resize(900, 560);
    search_->setObjectName("buscar");
    search_->setPlaceholderText("Buscar...");
    index_->setWordWrap(true);
    page_->setObjectName("tema");
    page_->document()->setDocumentMargin(14);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* grid = new QGridLayout(this);
    grid->addWidget(search_, 0, 0);
    grid->addWidget(index_, 1, 0);
    grid->addWidget(page_, 0, 1, 2, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::narrow);
    connect(index_, &QListWidget::currentRowChanged, this, &HelpWindow::show_topic);
    // Done after the connections, so that the signal fills the page for the first time.
    index_->setCurrentRow(0);
  }

  void go_to(std::string_view name) {
    for (int k = 0; k < index_->count(); ++k) {
      // Case is ignored. With no match the selection stays on the keyboard topic, and of several
      // equal names the last wins.
      if (to_qt(topics_[k].name).compare(to_qt(name), Qt::CaseInsensitive) == 0) {
        index_->setCurrentRow(k);
      }
    }
    index_->setFocus();
  }

 private:
  void show_topic(int row) {
    // Row -1 means that the search has left no topic to show.
    page_->setMarkdown(row < 0 ? "No hay ningún tema con esas palabras."
                               : to_qt("## " + topics_[row].title + "\n\n" + topics_[row].text));
  }

  void narrow(const QString& words) {
    int first = -1;
    // Going upwards leaves the topmost match in first: with matches in rows 1 and 3 it is 3, then
    // 1. An empty search is contained in every text, so it brings all rows back.
    for (int k = index_->count() - 1; k >= 0; --k) {
      const bool found =
          to_qt(topics_[k].title + topics_[k].text).contains(words, Qt::CaseInsensitive);
      index_->setRowHidden(k, !found);
      if (found) first = k;
    }
    // With no match this selects row -1, and the page says so.
    index_->setCurrentRow(first);
  }

  std::vector<HelpTopic> topics_;
  QLineEdit* search_ = new QLineEdit(this);
  QListWidget* index_ = new QListWidget(this);
  QTextBrowser* page_ = new QTextBrowser(this);
};

}  // namespace

void show_help(Desktop& desktop, std::string_view topic) {
  HelpWindow window(desktop);
  // This also gives the index the focus. search_help() leaves that out, so typing starts in the
  // search line.
  window.go_to(topic);
  desktop.shell().exec(window);
}

void search_help(Desktop& desktop) {
  HelpWindow window(desktop);
  desktop.shell().exec(window);
}

}  // namespace compras::ui
