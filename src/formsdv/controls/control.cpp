/*
 * Gives the widgets of a form one set of properties. Name, caption and the visible and enabled
 * flags are kept in the control, while bounds, font and colours are read back from the widget, so
 * they have no second copy to keep in step. Caption and state setters store first and then call a
 * virtual show method, which derived classes can override. The chain of parents leads to the form,
 * and also gives the dotted path and the answer on focus.
 */
#include "formsdv/controls/control.h"

#include <QWidget>

#include "formsdv/base/form.h"
#include "formsdv/controls/colour.h"
#include "formsdv/controls/page_frame.h"
#include "platform/ui/qt/shell.h"

namespace compras::forms {

Control::Control(const Place& place, Kind kind, QWidget* widget)
    : parent_(place.parent), name_(place.name), kind_(kind), widget_(widget) {
  widget->setObjectName(ui::to_qt(name_));
  // Forms stand by themselves; pages and columns are placed by what holds them.
  if (kind == Kind::form || kind == Kind::page || kind == Kind::column) return;
  // The parent comes first, because coordinates count from it and Qt hides a widget whose parent
  // changes; hence also the show() at the end.
  widget->setParent(&parent_->canvas());
  // Named in full because an override in a derived class cannot run during this constructor.
  Control::set_bounds(place.bounds);
  widget->show();
}

// Defined here, where QWidget is a complete type; the header only declares it, and unique_ptr
// needs the whole type to delete it.
Control::~Control() = default;

std::string_view Control::class_name() const { return base_class(); }

std::string_view Control::base_class() const {
  // Without a default case, compilers can warn about a Kind that has no name here.
  switch (kind_) {  // clang-format off
    case Kind::form: return "form";
    case Kind::container: return "container";
    case Kind::page_frame: return "pageframe";
    case Kind::page: return "page";
    case Kind::label: return "label";
    case Kind::text_box: return "textbox";
    case Kind::edit_box: return "editbox";
    case Kind::check_box: return "checkbox";
    case Kind::list_box: return "listbox";
    case Kind::combo_box: return "combobox";
    case Kind::spinner: return "spinner";
    case Kind::button: return "commandbutton";
    case Kind::grid: return "grid";
    case Kind::column: return "column";
    case Kind::image: return "image";
    case Kind::progress: return "progressbar";
  }  // clang-format on
  return {};
}

// A control without a parent must be a Form, or the cast is invalid.
Form& Control::form() { return parent_ ? parent_->form() : static_cast<Form&>(*this); }

// A control "c" in a container "b" of the form "a" gives "a.b.c".
std::string Control::jerarquia() const {
  return parent_ ? parent_->jerarquia() + "." + name_ : name_;
}

void Control::guard(const std::function<void()>& action) {
  form().s.desktop->shell().guard(action);
}

Rect Control::bounds() const {
  return {widget_->x(), widget_->y(), widget_->width(), widget_->height()};
}

void Control::set_bounds(Rect bounds) {
  widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void Control::set_caption(std::string caption) {
  caption_ = std::move(caption);
  show_caption();
}

void Control::set_visible(bool visible) {
  visible_ = visible;
  show_state();
}

void Control::set_enabled(bool enabled) {
  enabled_ = enabled;
  show_state();
}

void Control::show_state() {
  widget_->setVisible(visible_);
  widget_->setEnabled(enabled_);
}

Font Control::font() const {
  const QFont& font = widget_->font();
  return {font.family().toStdString(), font.pointSize(), font.bold(), font.italic()};
}

void Control::set_font(const Font& font) {
  // Setting even an equal font would fix it on the widget, which would then stop following its
  // parent's font.
  if (font == this->font()) return;
  QFont chosen = widget_->font();
  // An empty name or a size of 0 or less keeps what the widget has, but bold and italic are
  // applied regardless: {"", 0, true, false} keeps family and size, turns bold on and italic off.
  if (!font.name.empty()) chosen.setFamily(ui::to_qt(font.name));
  if (font.size > 0) chosen.setPointSize(font.size);
  chosen.setBold(font.bold);
  chosen.setItalic(font.italic);
  widget_->setFont(chosen);
}

namespace {

struct ColourRoles {
  QPalette::ColorRole text;
  QPalette::ColorRole background;
};

// The palette roles with which each kind is drawn and recoloured. Reading and setting a colour
// both go through here, so they agree on the role.
ColourRoles roles_of(Kind kind) {
  switch (kind) {
    case Kind::text_box:
    case Kind::edit_box:
    case Kind::list_box:
    case Kind::spinner:
    case Kind::grid:
      return {QPalette::Text, QPalette::Base};
    case Kind::button:
    case Kind::combo_box:
      return {QPalette::ButtonText, QPalette::Button};
    default:
      return {QPalette::WindowText, QPalette::Window};
  }
}

// Reads the Active group, one of the two that paint() sets, so a colour reads back as set even
// while the control is disabled.
Colour colour_of(const QWidget& widget, QPalette::ColorRole role) {
  return packed(widget.palette().color(QPalette::Active, role));
}

// The disabled colours stay as they are, so that a disabled control still looks it.
void paint(QWidget& widget, QPalette::ColorRole role, Colour colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Active, role, unpacked(colour));
  palette.setColor(QPalette::Inactive, role, unpacked(colour));
  widget.setPalette(palette);
}

}  // namespace

Colour Control::forecolor() const { return colour_of(*widget_, roles_of(kind_).text); }
Colour Control::backcolor() const { return colour_of(*widget_, roles_of(kind_).background); }

void Control::set_forecolor(Colour colour) {
  if (colour != forecolor()) paint(*widget_, roles_of(kind_).text, colour);
}

// The Window role counts as a background only where the widget fills it; the Base and Button
// roles, and forms, count without that.
bool Control::has_backcolor() const {
  return kind_ == Kind::form || roles_of(kind_).background != QPalette::Window ||
         widget_->autoFillBackground();
}

void Control::set_backcolor(Colour colour) {
  // An equal colour is skipped only if it is really painted. A label that merely inherits the
  // wanted colour must still be told to fill itself.
  if (colour == backcolor() && has_backcolor()) return;
  const QPalette::ColorRole role = roles_of(kind_).background;
  paint(*widget_, role, colour);
  // Qt leaves the Window background of a plain child widget unpainted unless this is on.
  if (role == QPalette::Window) widget_->setAutoFillBackground(true);
}

void Control::set_tooltip(std::string_view text) {
  widget_->setToolTip(ui::to_qt(text));
  widget_->setStatusTip(ui::to_qt(text));
}

bool Control::can_take_focus() const {
  if (widget_->focusPolicy() == Qt::NoFocus) return false;
  // Reads the stored flags, not Qt's isVisible(), and stops before the form, whose own flags do
  // not count.
  for (const Control* control = this; control->parent_; control = control->parent_) {
    if (!control->visible_ || !control->enabled_) return false;
  }
  return true;
}

void Control::set_focus() {
  // Goes outwards through the parents, so with nested page frames each one is turned to the right
  // page before the focus moves.
  for (Control* control = this; control->parent_; control = control->parent_) {
    if (control->kind_ != Kind::page) continue;
    // Relies on the parent of a page being a PageFrame.
    auto& frame = static_cast<PageFrame&>(*control->parent_);
    frame.set_active_page(static_cast<Page*>(control)->number());
  }
  form().focus(*this);
}

void Control::enter() {
  if (on_enter) on_enter();
}

}  // namespace compras::forms
