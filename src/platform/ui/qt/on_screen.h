#pragma once

// The screen as someone in front of it sees it: for key scripts and for the tests.

#include <QString>

class QAction;
class QWidget;

namespace compras::ui {

class Shell;

/// The window on top: an open menu, a window of Qt, or one of the toolkit inside the main window.
QWidget& window_on_top(Shell& shell);

/// A visible widget of that window by its name, else by its caption, else by its status text.
QWidget* find_widget(QWidget& window, const QString& name);

/// A bar of that window's menus by its caption, else by its status text.
QAction* find_menu_bar(QWidget& window, const QString& name);

/// Whether two captions read the same, access keys, case and outer blanks aside.
bool same_caption(const QString& shown, const QString& wanted);

/// The name of the focused item of that window, else its caption.
QString focused_item(QWidget& window);

/// Saves the main window, with all that stands over it, in a picture file.
bool save_screen(Shell& shell, const QString& file);

}  // namespace compras::ui
