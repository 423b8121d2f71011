/*
 * Drives a QProgressBar and keeps it painted while the caller's loop runs.
 */
#include "formsdv/controls/progress_bar.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace compras::forms {

ProgressBar::ProgressBar(const Place& place) : Control(place, Kind::progress, new QProgressBar) {
  widget_as<QProgressBar>().setValue(0);
}

void ProgressBar::set_minimum(int minimum) { widget_as<QProgressBar>().setMinimum(minimum); }
void ProgressBar::set_maximum(int maximum) { widget_as<QProgressBar>().setMaximum(maximum); }

void ProgressBar::set_value(int value) {
  auto& bar = widget_as<QProgressBar>();
  const QString before = bar.text();
  bar.setValue(value);
  // The text is a percentage, so from 0 to 1000 events run about every tenth step. User input
  // waits, so no click interrupts the loop.
  if (bar.text() != before) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace compras::forms
