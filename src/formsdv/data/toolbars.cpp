/*
 * Builds the application's tool bars and keeps their buttons in step with the active form. Buttons
 * look up the active data form at the moment of the click, so the bars hold no form and the same
 * ones serve them all. A button may carry a rule, cSaltarSi, which a timer evaluates again and
 * again to enable or disable it. Members are found by name, which is how forms show, hide or light
 * them. Both main bars sit in one strip, created with them at the first call to toolbars().
 */
#include "formsdv/data/toolbars.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "formsdv/base/message_box.h"
#include "formsdv/data/frmbasicodatos.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt/shell.h"

namespace compras::forms {
namespace {

enum class Edit { cut, copy, paste, undo, redo };

/// Whether the Edit menu's command is available on the focused text.
std::optional<bool> edit_unavailable(Edit command) {
  // True means unavailable, which is the sense cSaltarSi needs. The focus is looked up at every
  // call, so the answer follows the user from one text to another.
  QWidget* focused = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focused)) {
    switch (command) {
      case Edit::cut:
        return !line->hasSelectedText() || line->isReadOnly();
      case Edit::copy:
        return !line->hasSelectedText();
      case Edit::paste:
        return line->isReadOnly();
      case Edit::undo:
        return !line->isUndoAvailable();
      case Edit::redo:
        return !line->isRedoAvailable();
    }
  }
  if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
    // A QPlainTextEdit has its selection in the text cursor and its undo history in the document,
    // so neither can be asked as in a QLineEdit.
    const bool selected = text->textCursor().hasSelection();
    switch (command) {
      case Edit::cut:
        return !selected || text->isReadOnly();
      case Edit::copy:
        return !selected;
      case Edit::paste:
        return text->isReadOnly();
      case Edit::undo:
        return !text->document()->isUndoAvailable();
      case Edit::redo:
        return !text->document()->isRedoAvailable();
    }
  }
  // Without a focused text there is nothing to edit, and all five commands are unavailable.
  return true;
}

// Acts on the text that has the focus at the moment of the click, and does nothing if the focus is
// on another kind of widget.
void run_edit(Edit command) {
  QWidget* focused = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focused)) {
    switch (command) {
      case Edit::cut:
        return line->cut();
      case Edit::copy:
        return line->copy();
      case Edit::paste:
        return line->paste();
      case Edit::undo:
        return line->undo();
      case Edit::redo:
        return line->redo();
    }
  }
  if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
    switch (command) {
      case Edit::cut:
        return text->cut();
      case Edit::copy:
        return text->copy();
      case Edit::paste:
        return text->paste();
      case Edit::undo:
        return text->undo();
      case Edit::redo:
        return text->redo();
    }
  }
}

/// Clear, delete and save refuse while the user is in a grid.
bool in_grid(FrmBasicoDatos& form, std::string_view refusal) {
  // True means that the user has been told and the caller must stop.
  if (!form.grid_has_focus()) return false;
  message_box(form.app, refusal, form.s.sys_apli, Icon::information);
  return true;
}

}  // namespace

TbrBarraHBase::TbrBarraHBase(App& application, std::string caption)
    : app(application), caption_(std::move(caption)), bar_(std::make_unique<QToolBar>()) {
  // The caption doubles as object name and as prefix of the buttons' names.
  bar_->setObjectName(ui::to_qt(caption_));
  bar_->setWindowTitle(ui::to_qt(caption_));
  bar_->setMovable(false);
  bar_->setFloatable(false);
  bar_->setIconSize({22, 22});
  bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// Defined here, where QToolBar and QTimer are complete types, as deleting them through unique_ptr
// requires.
TbrBarraHBase::~TbrBarraHBase() = default;

// Gives the first member of that name, or null; the setters below therefore ignore a name the bar
// does not have.
TbrBarraHBase::Member* TbrBarraHBase::member(std::string_view name) {
  for (Member& each : members_) {
    if (each.name == name) return &each;
  }
  return nullptr;
}

void TbrBarraHBase::set_visible(std::string_view name, bool visible) {
  if (Member* each = member(name)) each->action->setVisible(visible);
}

void TbrBarraHBase::set_enabled(std::string_view name, bool enabled) {
  if (Member* each = member(name)) each->action->setEnabled(enabled);
}

void TbrBarraHBase::set_checked(std::string_view name, bool checked) {
  if (Member* each = member(name)) each->action->setChecked(checked);
}

bool TbrBarraHBase::is_visible(std::string_view name) const {
  for (const Member& each : members_) {
    if (each.name == name) return each.action->isVisible();
  }
  return false;
}

bool TbrBarraHBase::is_enabled(std::string_view name) const {
  for (const Member& each : members_) {
    if (each.name == name) return each.action->isEnabled();
  }
  return false;
}

// isHidden looks only at the bar's own state. isVisible would also be false while the window
// around it is not shown.
bool TbrBarraHBase::visible() const { return !bar_->isHidden(); }
void TbrBarraHBase::set_visible(bool visible) { bar_->setVisible(visible); }

bool TbrBarraHBase::activar() {
  for (Member& each : members_) {
    // A member without a rule keeps the state it was given. A rule that returns nullopt also
    // leaves its button as it is; true disables it and false enables it.
    if (!each.cSaltarSi) continue;
    if (const std::optional<bool> skip = each.cSaltarSi()) each.action->setEnabled(!*skip);
  }
  return true;
}

// TbrGral and TbrNavegar call this at the end of their constructors, when their buttons exist. The
// timer is also the connection's context, so the connection ends with it. The work runs through
// the shell's guard, like the clicks.
void TbrBarraHBase::start_timer() {
  oTimer_ = std::make_unique<QTimer>();
  oTimer_->setInterval(nIntervaloActivar);
  QObject::connect(oTimer_.get(), &QTimer::timeout, oTimer_.get(),
                   [this] { app.s.desktop->shell().guard([this] { activar(); }); });
  oTimer_->start();
}

FrmBasicoDatos* TbrBarraHBase::active_data_form() const {
  // Null both when no form is active and when the active one is not a data form, so callers have
  // to test it.
  return dynamic_cast<FrmBasicoDatos*>(app.active_form());
}

// Returns the new member so that the caller can attach its cSaltarSi at once; until then the
// button has no rule and activar passes over it.
TbrBarraHBase::Member& TbrBarraHBase::add_button(std::string name, std::string_view picture,
                                                 std::string_view tooltip,
                                                 std::function<void()> click) {
  QAction* action = bar_->addAction(app.s.desktop->shell().icon(picture), ui::to_qt(tooltip));
  action->setToolTip(ui::to_qt(tooltip));
  action->setStatusTip(ui::to_qt(tooltip));
  // The widget exists only once the action is on the bar. Its name joins caption and member, as in
  // "tbrGral.CmdbhSal".
  bar_->widgetForAction(action)->setObjectName(ui::to_qt(caption_ + "." + name));
  QObject::connect(action, &QAction::triggered, action,
                   [this, click = std::move(click)] { app.s.desktop->shell().guard(click); });
  return members_.emplace_back(Member{std::move(name), action, {}, false});
}

TbrBarraHBase::Member& TbrBarraHBase::add_indicator(std::string name, std::string_view picture,
                                                    std::string_view tooltip) {
  // Unlit, it is drawn greyed, as the document screens draw theirs: a mark that always looks
  // the same would say that every record has a note.
  const QIcon drawn = app.s.desktop->shell().icon(picture);
  QIcon icon;
  // On is the checked state and gets the normal drawing; Off gets the greyed one. Three sizes are
  // supplied so that the icon can suit different bar sizes.
  for (const int size : {16, 22, 32}) {
    icon.addPixmap(drawn.pixmap(size, QIcon::Normal), QIcon::Normal, QIcon::On);
    icon.addPixmap(drawn.pixmap(size, QIcon::Disabled), QIcon::Normal, QIcon::Off);
  }
  QAction* action = bar_->addAction(icon, ui::to_qt(tooltip));
  // Needs to be checkable for the icon to have its two states. Qt emits triggered for a user's
  // click but not for setChecked, so undoing the click below does not set it off again.
  action->setCheckable(true);
  action->setToolTip(ui::to_qt(tooltip));
  bar_->widgetForAction(action)->setObjectName(ui::to_qt(caption_ + "." + name));
  // It shows a state; the user's click does not change it.
  QObject::connect(action, &QAction::triggered, action,
                   [action](bool checked) { action->setChecked(!checked); });
  return members_.emplace_back(Member{std::move(name), action, {}, true});
}

// With a name in follows, the separator appears and disappears with that member. Without one it
// does not depend on another member.
void TbrBarraHBase::add_separator(std::string name, std::string_view follows) {
  QAction* separator = bar_->addSeparator();
  // The member must already be on the bar: a name not added yet is not found, and the separator
  // would follow nothing.
  if (const Member* followed = follows.empty() ? nullptr : member(follows)) {
    const QAction* shown = followed->action;
    separator->setVisible(shown->isVisible());
    QObject::connect(shown, &QAction::visibleChanged, separator,
                     [separator, shown] { separator->setVisible(shown->isVisible()); });
  }
  members_.push_back({std::move(name), separator, {}, false});
}

// The order of the calls is the order on the bar, and each separator comes after the member it
// follows.
TbrGral::TbrGral(App& application) : TbrBarraHBase(application, "tbrGral") {
  // Wraps an action so that it receives the data form active at the click, and does nothing when
  // there is none.
  const auto on_form = [this](auto action) {
    return [this, action] {
      if (FrmBasicoDatos* form = active_data_form()) action(*form);
    };
  };
  add_button("CmdbhSal", "salir97.bmp", "Salir (ESC)", [this] { salir(); });
  add_separator("CntseparadorEscape", "CmdbhSal");
  add_button("CmdbhgrlLista", "lista97.bmp", "Lista para Seleccionar un Código (F4)",
             on_form([](FrmBasicoDatos& form) { form.BuscaLista(form.active_control()); }))
      .cSaltarSi = [this]() -> std::optional<bool> {
    // Disables the button only when the active data form does not allow lists; with no data form
    // it stays enabled.
    const FrmBasicoDatos* form = active_data_form();
    return form != nullptr && !form->lLista;
  };
  add_button("Cmdbhgrl5", "limpia97.bmp", "Limpia los Campos de Datos (F5)",
             on_form([](FrmBasicoDatos& form) {
               // The grid is tested before the form is touched, here and in the delete button.
               if (in_grid(form, "Salga de la 'rejilla' para limpiar los datos")) return;
               form.limpiar();
             }));
  add_button("CmdbhgrlDel", "goma97.bmp", "Borrar el Registro Actual (Ctrl+F2)",
             on_form([](FrmBasicoDatos& form) {
               if (in_grid(form, "Salga de la 'rejilla' para borrar los datos")) return;
               form.borrar();
             }));
  add_separator("CntseparadorBorrar", "CmdbhgrlDel");
  add_button("Cmdbhgrl3", "impres97.bmp", "Listados (F3)",
             on_form([](FrmBasicoDatos& form) { form.Listado(); }));
  add_button("Cmdbhgrl2", "empres97.bmp", "Cambia de Empresa (F9)",
             on_form([](FrmBasicoDatos& form) { form.CambEmpresa(); }));
  add_separator("CntseparadorEmpresa", "Cmdbhgrl2");
  // The three arrays run in parallel: k = 2 joins CmdbhgPega and Edit::paste with "paste.bmp" and
  // the tip for pasting. A new command needs an entry in each, at the same place.
  const std::pair<const char*, Edit> edits[] = {{"CmdbhCut", Edit::cut},
                                                {"CmdbhCopi", Edit::copy},
                                                {"CmdbhgPega", Edit::paste},
                                                {"CmdbhDesH", Edit::undo},
                                                {"CmdbhReH", Edit::redo}};
  const char* pictures[] = {"cut.bmp", "copy.bmp", "paste.bmp", "undo.bmp", "redo.bmp"};
  const char* tips[] = {"Cortar (Ctrl+X)", "Copiar (Ctrl+C)", "Pegar (Ctrl+V)", "DesHacer (Ctrl+Z)",
                        "ReHacer (Ctrl+R)"};
  for (std::size_t k = 0; k < std::size(edits); ++k) {
    // Copied by value into both lambdas, because edits is gone once the constructor returns.
    const Edit command = edits[k].second;
    add_button(edits[k].first, pictures[k], tips[k], [command] { run_edit(command); }).cSaltarSi =
        [command] { return edit_unavailable(command); };
  }
  add_separator("CntseparadorRehacer", "CmdbhReH");
  add_button("CmdbhCambMoneda", "cmon.bmp",
             "Cambiar la Valoracion de los Importes (Pta/Euros) (Ctrl+E)",
             on_form([](FrmBasicoDatos& form) { form.CambMoneda(); }))
      .cSaltarSi = [this]() -> std::optional<bool> {
    const FrmBasicoDatos* form = active_data_form();
    // With no data form the button keeps its last state.
    if (form == nullptr) return std::nullopt;
    return !form->lPermiteCambMoneda || !form->lCamb_moneda;
  };
  add_indicator("ChkbhPta", "pta.bmp");
  add_indicator("ChkbhEuro", "euro.bmp");
  add_separator("CntseparadorEuro", "ChkbhEuro");
  add_button("Cmdbhgrl8", "boli97.bmp", "Ver/Modificar el Comentario Asociado (Ctrl+N)",
             on_form([](FrmBasicoDatos& form) { form.ModMemo(); }));
  add_indicator("Chkbh3", "hay.bmp", "Indica si ya hay comentario asociado a la ficha");
  add_button("Cmdbhgrl10", "camara97.bmp", "Ver/Modificar la Imagen Asociada (Ctrl+I)",
             on_form([](FrmBasicoDatos& form) { form.ModFoto(); }));
  add_indicator("Chkbh4", "hay.bmp", "Indica si ya hay imagen asociada a la ficha");
  add_button("Cmdbhgrl12", "sonido97.bmp", "Ver/Modificar el Sonido Asociado (Ctrl+S)",
             on_form([](FrmBasicoDatos& form) { form.ModSonido(); }));
  add_indicator("Chkbh5", "hay.bmp", "Indica si ya hay sonido asociado a la ficha");
  add_separator("CntseparadorSonido", "Chkbh5");
  add_button("CmdbhAceptar", "ok.bmp", "Aceptar datos (F2)",
             on_form([](FrmBasicoDatos& form) { form.aceptar(); }));
  // Does not go through on_form, so help also works with no data form active.
  add_button("cmdAyuda", "help97.bmp", "Ayuda (F1)", [this] { ui::show_help(*app.s.desktop); });
  add_separator("CntseparadorAceptar", "CmdbhAceptar");
  start_timer();
}

// What leaving means depends on what is active. A data form is closed with false as its result,
// another kind of form is left alone, and with no form at all the user is asked whether to end the
// application.
void TbrGral::salir() {
  if (FrmBasicoDatos* form = active_data_form()) {
    form->uRetVal = false;
    form->SalirFrm();
    return;
  }
  if (app.active_form() != nullptr) return;
  if (question_box(app, "¿Salir de la A P L I C A C I O N ?", "SALIR", Icon::question)) {
    // Ending is signalled by an exception, which leaves the click's handler at once.
    throw QuitApplication{};
  }
}

TbrGral2::TbrGral2(App& application) : TbrGral(application) {
  // The base constructor has already built the full set of buttons, so this only changes which
  // ones show, and the member sought below is sure to exist.
  as_dialog(*this);
  member("CmdbhAceptar")->action->setToolTip("Aceptar (F2)");
  add_separator("CntseparadorDialogo");
}

// Works on a plain TbrGral too, which is how FrmDatos2 turns the shared bar into a dialog's. Only
// visibility changes, and following separators need no mention: hiding CmdbhgrlDel also hides
// CntseparadorBorrar.
void TbrGral2::as_dialog(TbrGral& bar) {
  for (const char* shown : {"CmdbhSal", "CmdbhgrlLista", "CmdbhCut", "CmdbhCopi", "CmdbhgPega",
                            "CmdbhDesH", "CmdbhReH", "CmdbhAceptar", "cmdAyuda"}) {
    bar.set_visible(shown, true);
  }
  for (const char* hidden :
       {"CmdbhgrlDel", "Cmdbhgrl3", "Cmdbhgrl2", "CmdbhCambMoneda", "ChkbhPta", "ChkbhEuro",
        "Cmdbhgrl8", "Chkbh3", "Cmdbhgrl10", "Chkbh4", "Cmdbhgrl12", "Chkbh5", "Cmdbhgrl5"}) {
    bar.set_visible(hidden, false);
  }
}

// Unlike TbrGral's, it does nothing without a data form and so never offers to end the
// application.
void TbrGral2::salir() {
  if (FrmBasicoDatos* form = active_data_form()) {
    form->uRetVal = false;
    form->SalirFrm();
  }
}

TbrNavegar::TbrNavegar(App& application) : TbrBarraHBase(application, "tbrNavegar") {
  const auto on_form = [this](auto action) {
    return [this, action] {
      if (FrmBasicoDatos* form = active_data_form()) action(*form);
    };
  };
  // One rule for the four movement buttons. A single obstacle is enough to disable them: a form in
  // edit mode, for example, gives true even if it has list, navigation and permission.
  const auto no_move = [this]() -> std::optional<bool> {
    const FrmBasicoDatos* form = active_data_form();
    if (form == nullptr) return std::nullopt;
    return !form->lLista || !form->lNavega || !form->lPermisoConsulta || form->lEditMode;
  };
  add_button("Cmdbhgrl4", "pri97.bmp", "IR al Primero (Ctrl+F11)",
             on_form([](FrmBasicoDatos& form) { form.BuscaPrim(); }))
      .cSaltarSi = no_move;
  add_button("Cmdbhgrl3", "ant97.bmp", "IR al Anterior (F11)",
             on_form([](FrmBasicoDatos& form) { form.BuscAnt(); }))
      .cSaltarSi = no_move;
  add_button("CmdbhSalvar", "disco97.bmp", "Salvar Datos (F2)", on_form([](FrmBasicoDatos& form) {
               // Saving is refused from within a grid before the form is asked to do anything.
               if (in_grid(form, "Salga de la 'rejilla' para salvar los datos")) return;
               form.salvar();
             }))
      .cSaltarSi = [this]() -> std::optional<bool> {
    const FrmBasicoDatos* form = active_data_form();
    if (form == nullptr) return std::nullopt;
    // The form itself decides whether there is something it can save.
    return !form->lSalvar();
  };
  add_button("Cmdbhgrl2", "sig97.bmp", "IR al Siguiente (F12)",
             on_form([](FrmBasicoDatos& form) { form.BuscaSig(); }))
      .cSaltarSi = no_move;
  add_button("Cmdbhgrl1", "ult97.bmp", "IR al Ultimo (Ctrl+F12)",
             on_form([](FrmBasicoDatos& form) { form.BuscaUlt(); }))
      .cSaltarSi = no_move;
  start_timer();
}

// The rules return nullopt without a data form, so the base would leave the buttons as they were.
// They are therefore disabled here, but only when no window of the application is active either;
// while one is, they keep their state.
bool TbrNavegar::activar() {
  if (app.active_form() != nullptr) return TbrBarraHBase::activar();
  if (QApplication::activeWindow() == nullptr) {
    for (const Member& each : members()) {
      if (each.cSaltarSi) each.action->setEnabled(false);
    }
  }
  return true;
}

TbrBarraH::TbrBarraH(App& application) : TbrBarraHBase(application, "BarraH") {
  // Both buttons have an empty action and no rule, so this bar starts no timer.
  add_button("Cmdbh1", "window-close", "", [] {});
  add_separator("Separator1");
  add_button("Cmdbh2", "window-close", "", [] {});
}

Toolbars::Toolbars(App& app) : goBHGral(app), goBHNavegar(app), strip(std::make_unique<QWidget>()) {
  strip->setObjectName("barras");
  auto* layout = new QHBoxLayout(strip.get());
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(12);
  // Adding a bar to the layout makes the strip its Qt parent, which the destructor has to undo.
  // The stretch at the end keeps the bars to the left.
  layout->addWidget(&goBHGral.bar());
  layout->addWidget(&goBHNavegar.bar());
  layout->addStretch(1);
}

// The strip owns the bars' widgets, which the members own as well.
Toolbars::~Toolbars() {
  // A QWidget deletes its children. Detaching the bars before the members are destroyed leaves
  // their deletion to their own unique_ptr, so that it happens once.
  goBHGral.bar().setParent(nullptr);
  goBHNavegar.bar().setParent(nullptr);
}

// The bars are built at the first call and kept in the application for later ones. Building them
// asks the desktop's shell for icons, so the desktop has to exist by then.
Toolbars& toolbars(App& app) {
  if (!app.toolbars) app.toolbars = std::make_shared<Toolbars>(app);
  return *app.toolbars;
}

}  // namespace compras::forms
