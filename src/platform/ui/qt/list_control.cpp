/*
 * Shows a list of which only a part has been fetched, in pages of up to 100 rows from the list's
 * source. The model holds one unbroken run of rows; `load` replaces it, `extend` lengthens it at
 * either end, and two flags tell whether an end may have more. `current_` is an index into that
 * run, so it must move whenever rows are added above. Keys act at once, while the mouse and the
 * scroll bar only post tasks to the host. After a key or a click has moved the highlight, `enter`
 * reports the row.
 */
#include "platform/ui/qt/list_control.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <deque>

#include "platform/ui/qt/shell.h"
#include "platform/ui/qt/style.h"

namespace compras::ui {

using From = PageRequest::From;

namespace {

constexpr int kPageRows = 100;  // More than any screen shows.
// Besides setting the height of the rows, this is what size hints and the page keys reckon with,
// so all rows must really have it.
constexpr int kRowHeight = 23;

class ListView : public QTableView {
 public:
  explicit ListView(const List& list) : list_(list) {
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    // Makes the scroll bar count rows, not pixels. `reload` and `extend` do sums with its value
    // and row indexes, and would go wrong otherwise.
    setVerticalScrollMode(ScrollPerItem);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // The minimum is set first, because the style's own may be larger and would hold the default
    // above this height.
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
  }

  /// Gives each column its width, and what is left to the widest text.
  void size_columns() {
    // Of natural widths 80 (a number), 120 and 200 (texts), the third column stretches. The first
    // wins a tie, and when all columns are numeric none stretches.
    int widest = -1;
    for (int k = 0; k < std::ssize(list_.columns); ++k) {
      setColumnWidth(k, natural_width(k));
      if (list_.columns[k].picture.is_numeric()) continue;
      if (widest < 0 || natural_width(k) > natural_width(widest)) widest = k;
    }
    if (widest >= 0) horizontalHeader()->setSectionResizeMode(widest, QHeaderView::Stretch);
  }

  QSize sizeHint() const override {
    int total = verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (int k = 0; k < std::ssize(list_.columns); ++k) total += natural_width(k);
    return {total, tall(list_.rows)};
  }

  QSize minimumSizeHint() const override { return {160, tall(2)}; }

 private:
  int tall(int rows) const {
    return horizontalHeader()->sizeHint().height() + rows * kRowHeight + 2 * frameWidth();
  }

  // The declared width counts first, then that of the picture, then 10 characters, but a column is
  // never narrower than its heading plus 8 pixels.
  int natural_width(int k) const {
    const ListColumn& column = list_.columns[k];
    const int characters = column.width > 0 ? column.width : column.picture.width();
    return std::max(
        field_width(*this, characters > 0 ? characters : 10, column.picture.is_numeric()),
        horizontalHeader()->sectionSizeHint(k) + 8);
  }

  const List& list_;
};

}  // namespace

// The fetched rows as a table. They are in a deque because pages are added at both ends. The
// columns are only referred to, so the declaration must outlive the model.
class ListModel : public QAbstractTableModel {
 public:
  ListModel(const std::vector<ListColumn>& columns, QObject* parent)
      : QAbstractTableModel(parent), columns_(columns) {}

  const std::deque<ListRow>& rows() const { return rows_; }

  void clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
  }

  /// A page that was fetched backwards goes on top, and so turns round.
  void add(ListRows page, bool backwards) {
    // Qt does not accept an insertion of no rows.
    if (page.empty()) return;
    const int first = backwards ? 0 : rowCount();
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    // Each row of a backwards page goes in front of the one before it: 4, 3, 2 added to 5, 6 gives
    // 2, 3, 4, 5, 6.
    for (ListRow& row : page) rows_.insert(backwards ? rows_.begin() : rows_.end(), std::move(row));
    endInsertRows();
  }

  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex&) const override { return static_cast<int>(columns_.size()); }

  QVariant data(const QModelIndex& index, int role) const override {
    const Values& cells = rows_[index.row()].cells;
    if (role == Qt::TextAlignmentRole) return alignment(index.column());
    // A row may have fewer cells than there are columns; the rest stay blank.
    if (role != Qt::DisplayRole || index.column() >= std::ssize(cells)) return {};
    const std::string text = columns_[index.column()].picture.format(cells[index.column()]);
    return to_qt(text).replace('\r', ' ').replace('\n', ' ');
  }

  QVariant headerData(int column, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) return alignment(column);
    if (role != Qt::DisplayRole) return {};
    return to_qt(columns_[column].heading).replace('\r', '\n');
  }

 private:
  int alignment(int column) const {
    return (columns_[column].picture.is_numeric() ? Qt::AlignRight : Qt::AlignLeft) |
           Qt::AlignVCenter;
  }

  const std::vector<ListColumn>& columns_;
  std::deque<ListRow> rows_;
};

ListControl::ListControl(const List& list, ControlHost& host)
    : Control(
          {.role = Role::list, .name = list.name, .status = list.status, .tab_stop = list.tab_stop},
          new ListView(list)),
      list_(list),
      host_(host),
      view_(static_cast<QTableView*>(widget())),
      model_(new ListModel(list.columns, view_)) {
  view_->setModel(model_);
  // The header has no sections to size until the model is set.
  static_cast<ListView*>(view_)->size_columns();
  // The viewport, not the view itself, receives the mouse events.
  view_->viewport()->installEventFilter(this);
  // The signal comes before the bar takes its new value, so the work is posted and not done here.
  // `setValue` does not send it, so the scrolling done by `extend` asks for no further page.
  connect(view_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this] { host_.post([this] { extend_near_edges(); }); });
}

// Returns a copy, so a handler keeps its row even if the list is reloaded while it runs.
std::optional<ListRow> ListControl::current_row() const {
  if (model_->rows().empty()) return std::nullopt;
  return model_->rows()[current_];
}

void ListControl::reload(Window::Position position) {
  if (position == Window::Position::start || model_->rows().empty()) {
    // The rows before the one it opens on are there too, above it.
    load({From::start, {}, kPageRows});
    return extend(From::before);
  }
  // The row that follows the highlighted one's predecessor is that row, or whichever took its
  // place.
  const int on_screen = current_ - view_->verticalScrollBar()->value();
  // With rows 10, 20, 30 and 20 highlighted but deleted, this finds 10, and the page after it
  // opens on 30. Had 30 been highlighted and deleted, the page after 20 would be empty and the
  // last page opens on 20.
  const ListRows above = list_.source({From::before, model_->rows()[current_].key, 1});
  load(above.empty() ? PageRequest{From::first, {}, kPageRows}
                     : PageRequest{From::after, above.front().key, kPageRows});
  if (model_->rows().empty()) return load({From::last, {}, kPageRows});
  extend(From::before);
  // The scroll bar must learn of the new rows first, or it would cut the value to its old range.
  view_->doItemsLayout();
  // Row 57 with the bar at 50 stood 7 rows down; if it is now row 100, the bar goes to 93.
  view_->verticalScrollBar()->setValue(current_ - on_screen);
}

void ListControl::load(const PageRequest& request) {
  ListRows page = list_.source(request);
  const bool any = !page.empty();
  const bool full = std::ssize(page) >= request.count;
  // A page from either end of the data has nothing beyond that end. Otherwise a full page means
  // there may be more in its direction, and any row at all means there may be some before it.
  more_before_ = request.from == From::last ? full : any && request.from != From::first;
  more_after_ = full && request.from != From::last;
  model_->clear();
  model_->add(std::move(page), request.backwards());
  // Rows fetched backwards open on the bottom one, so End lands on the last row.
  highlight(request.backwards() ? model_->rowCount() - 1 : 0);
}

void ListControl::extend(From direction) {
  const bool backwards = direction == From::before;
  bool& more = backwards ? more_before_ : more_after_;
  if (!more) return;
  const ListRow& edge = backwards ? model_->rows().front() : model_->rows().back();
  ListRows page = list_.source({direction, edge.key, kPageRows});
  const int added = static_cast<int>(page.size());
  // A short page marks the end. If the data ends exactly with a full page, one more fetch comes
  // back empty and clears the flag.
  more = added >= kPageRows;

  QScrollBar& scroll = *view_->verticalScrollBar();
  const int top = scroll.value();
  model_->add(std::move(page), backwards);
  if (!backwards) return;
  // With 100 rows added above, row 0 becomes row 100 and a top row of 3 becomes 103, so the same
  // rows stay on screen. The layout is redone in between to widen the bar's range.
  current_ += added;
  view_->doItemsLayout();
  scroll.setValue(top + added);
}

void ListControl::extend_near_edges() {
  const QScrollBar& scroll = *view_->verticalScrollBar();
  // With a maximum of 180 and 20 rows to a screen, a value of 165 leaves 15 below and fetches the
  // next page. When all rows fit, both tests hold and the flags alone stop the fetching.
  if (scroll.maximum() - scroll.value() < scroll.pageStep()) extend(From::after);
  if (scroll.value() < scroll.pageStep()) extend(From::before);
}

void ListControl::highlight(int row) {
  // An empty list gives 0 and an invalid index, which clears the view's current row.
  current_ = std::clamp(row, 0, std::max(0, model_->rowCount() - 1));
  const QModelIndex index = model_->index(current_, 0);
  view_->setCurrentIndex(index);
  view_->scrollTo(index);
}

void ListControl::move_by(int rows) {
  // From row 0, one step up may fetch 100 rows and make the current row 100, so the target is
  // worked out again afterwards: 99. With nothing to fetch, it is clamped to 0.
  if (current_ + rows < 0) extend(From::before);
  if (current_ + rows >= model_->rowCount()) extend(From::after);
  highlight(current_ + rows);
}

void ListControl::enter() {
  if (const auto row = current_row(); row && list_.on_row) list_.on_row(*row);
}

void ListControl::choose() const {
  if (const auto row = current_row(); row && list_.on_choose) list_.on_choose(*row);
}

bool ListControl::press(const Keystroke& key) {
  // One row less than fits, so that a row stays in view: 230 pixels hold 10 rows and move by 9.
  const int page = std::max(1, view_->viewport()->height() / kRowHeight - 1);
  switch (key.key) {
    case Qt::Key_Return:
      choose();
      // Without a handler the key counts as not taken.
      return static_cast<bool>(list_.on_choose);
    case Qt::Key_Up:
    case Qt::Key_Down:
      move_by(key.key == Qt::Key_Up ? -1 : 1);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      move_by(key.key == Qt::Key_PageUp ? -page : page);
      break;
    case Qt::Key_Home:
    case Qt::Key_End:
      load({key.key == Qt::Key_Home ? From::first : From::last, {}, kPageRows});
      break;
    default:
      return false;
  }
  enter();
  return true;
}

bool ListControl::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  // A list that begins on its start row has no scroll bar to tell that there are rows above.
  if (type == QEvent::Wheel) host_.post([this] { extend_near_edges(); });
  // Kept from the view, which would otherwise select rows by itself as the mouse is dragged.
  if (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) return true;
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;

  const auto& mouse = static_cast<QMouseEvent&>(*event);
  const int row = view_->rowAt(mouse.pos().y());
  // The right button chooses the highlighted row wherever it is pressed. A double click follows a
  // single one, which has already asked for its row to be highlighted.
  if (mouse.button() == Qt::RightButton || (type == QEvent::MouseButtonDblClick && row >= 0)) {
    host_.post([this] { choose(); });
  } else if (row >= 0) {
    host_.post_click(*this, [this, row] {
      highlight(row);
      enter();
    });
  }
  return true;
}

ControlPointer make_control(const List& list, ControlHost& host) {
  return std::make_unique<ListControl>(list, host);
}

}  // namespace compras::ui
