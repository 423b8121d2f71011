#pragma once

#include "platform/ui/qt/control.h"
#include "platform/ui/window.h"

class QTableView;

namespace compras::ui {

class ListModel;

/// A browse list: the rows fetched so far, which grow by a page when either edge comes near.
class ListControl : public Control {
 public:
  ListControl(const List& list, ControlHost& host);

  void reload(Window::Position position);
  std::optional<ListRow> current_row() const;

  void enter() override;
  bool press(const Keystroke& key) override;

 private:
  bool eventFilter(QObject* receiver, QEvent* event) override;
  void load(const PageRequest& request);
  void extend(PageRequest::From direction);
  void extend_near_edges();
  void move_by(int rows);
  void highlight(int row);
  void choose() const;

  const List& list_;
  ControlHost& host_;
  QTableView* view_;
  ListModel* model_;
  int current_ = 0;
  bool more_before_ = false;
  bool more_after_ = false;
};

}  // namespace compras::ui
