/*
 * Shows pages as the tabs of a QTabWidget and converts between page numbers, from 1, and Qt's
 * indexes, from 0. A page adds itself to its parent's widget and later asks that widget for its
 * number. Signals are blocked while code adds or turns pages, so that on_page_change does not run
 * for them.
 */
#include "formsdv/controls/page_frame.h"

#include <QTabBar>
#include <QTabWidget>

#include "platform/ui/qt/shell.h"

namespace compras::forms {
namespace {

// The cast holds only while a page's parent is a page frame.
QTabWidget& tabs_of(const Page& page) { return static_cast<QTabWidget&>(page.parent()->widget()); }

}  // namespace

Page::Page(const Place& place, std::string caption) : Container(place, Kind::page, new QWidget) {
  // The first tab added becomes the current one, which Qt would signal as a change of page.
  const QSignalBlocker quiet(tabs_of(*this));
  tabs_of(*this).addTab(&widget(), {});
  // Follows addTab because show_caption() finds the tab by its number, which is 0 until the page
  // is in.
  set_caption(std::move(caption));
}

int Page::number() const { return tabs_of(*this).indexOf(&widget()) + 1; }

void Page::show_caption() { tabs_of(*this).setTabText(number() - 1, ui::qt_caption(caption())); }

void Page::show_state() {
  tabs_of(*this).setTabVisible(number() - 1, visible());
  tabs_of(*this).setTabEnabled(number() - 1, enabled());
}

PageFrame::PageFrame(const Place& place, Tabs tabs)
    : Container(place, Kind::page_frame, new QTabWidget) {
  auto& frame = widget_as<QTabWidget>();
  frame.setFocusPolicy(Qt::NoFocus);
  frame.tabBar()->setFocusPolicy(Qt::NoFocus);
  frame.tabBar()->setVisible(tabs == Tabs::shown);
  QObject::connect(&frame, &QTabWidget::currentChanged, &frame, [this] {
    if (on_page_change) guard(on_page_change);
  });
}

// The pages go after this, and Qt turns to another as each one does.
PageFrame::~PageFrame() { widget().blockSignals(true); }

Page& PageFrame::add_page(std::string name, std::string caption) {
  return add<Page>(std::move(name), {}, std::move(caption));
}

int PageFrame::page_count() const { return widget_as<QTabWidget>().count(); }
// Relies on the members being in the same order as the tabs: page 1 is member 0.
Page& PageFrame::page(int number) const { return static_cast<Page&>(*members().at(number - 1)); }
int PageFrame::active_page() const { return widget_as<QTabWidget>().currentIndex() + 1; }

void PageFrame::set_active_page(int number) {
  const QSignalBlocker quiet(widget());
  widget_as<QTabWidget>().setCurrentIndex(number - 1);
}

}  // namespace compras::forms
