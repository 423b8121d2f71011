#pragma once

#include <vector>

#include "platform/ui/qt/control.h"

namespace compras::ui {

/// A laid-out item, and whether it can use spare width and spare height.
struct Block {
  QWidget* widget = nullptr;  ///< Null for a trigger.
  bool wide = false;
  bool tall = false;
};

/// Turns declarations into widgets, and adds their controls to `controls` in the same order.
class LayoutBuilder {
 public:
  LayoutBuilder(ControlHost& host, std::vector<ControlPointer>& controls)
      : host_(host), controls_(controls) {}

  Block build(const Item& item, Qt::Orientation within = Qt::Vertical);

  /// `title`, unless null, stands at its right end.
  QWidget* build_toolbar(const Items& items, const Label* title);

 private:
  Block build_column(const Column& column);
  Block build_row(const Row& row);
  Block build_grid(const Grid& grid);
  Block build_group(const Group& group);
  QWidget* keep(ControlPointer control);

  ControlHost& host_;
  std::vector<ControlPointer>& controls_;
};

}  // namespace compras::ui
