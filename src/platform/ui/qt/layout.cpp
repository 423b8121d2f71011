/*
 * Builds a tree of widgets from a tree of declared items by recursion. Each step returns a widget
 * together with whether it can use spare width and height; a container gathers these answers from
 * its children, turns them into stretch factors and passes the sum up. Where no child wants the
 * spare room, a container puts a filler at its end, so that the children stay together at the top
 * left. Controls are stored as they are met, which gives them the order of the declaration.
 */
#include "platform/ui/qt/layout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "platform/ui/qt/shell.h"
#include "platform/ui/qt/style.h"
#include "platform/values/overloaded.h"

namespace compras::ui {
namespace {

constexpr int kGap = 6;

// Null when the item is of another kind, so it serves both as a test and as access.
template <typename Kind>
const Kind* get_if(const Item& item) {
  return std::get_if<Kind>(&item.node().kind);
}

bool is_container(const Item& item) {
  return get_if<Column>(item) || get_if<Grid>(item) || get_if<Group>(item) || get_if<Row>(item);
}

template <typename Layout>
Layout* layout_in_new_widget() {
  // The new widget has no parent until the layout around it takes it in.
  auto* layout = new Layout(new QWidget);
  layout->setContentsMargins({});
  layout->setSpacing(kGap);
  return layout;
}

QWidget* separator(Qt::Orientation within) {
  auto* line = styled("separator", new QWidget);
  within == Qt::Horizontal ? line->setFixedWidth(1) : line->setFixedHeight(1);
  return line;
}

/// Fields keep their width; the rest fill their cell.
Qt::Alignment alignment_in_cell(const Item& item, const Block& block) {
  const bool field = get_if<Field>(item) || get_if<Output>(item);
  return field && !block.wide ? Qt::AlignLeft : Qt::Alignment();
}

}  // namespace

QWidget* LayoutBuilder::keep(ControlPointer control) {
  // The vector owns the control, and the layout sees only its widget. A trigger is kept too,
  // though its widget is null and the containers skip it.
  return controls_.emplace_back(std::move(control))->widget();
}

Block LayoutBuilder::build(const Item& item, Qt::Orientation within) {
  const auto editor = [this](const auto& text) -> Block {
    // A field of three rows counts as wide, but not as tall.
    return {keep(make_control(text, host_)), text.stretch || text.rows > 1};
  };
  return std::visit(
      Overloaded{
          [&](const Field& field) { return editor(field); },
          [&](const Output& output) { return editor(output); },
          [&](const List& list) -> Block {
            return {keep(make_control(list, host_)), true, true};
          },
          [&](const Stretch&) -> Block {
            // Takes spare room only along the container's direction: height in a column, width in
            // a row or a grid.
            return {new QWidget, within == Qt::Horizontal, within == Qt::Vertical};
          },
          [&](const Separator&) -> Block { return {separator(within)}; },
          [&](const Column& column) { return build_column(column); },
          [&](const Row& row) { return build_row(row); },
          [&](const Grid& grid) { return build_grid(grid); },
          [&](const Group& group) { return build_group(group); },
          [&](const Span& span) { return build(span.content, within); },
          [&](const auto& other) -> Block { return {keep(make_control(other, host_))}; },
      },
      item.node().kind);
}

Block LayoutBuilder::build_column(const Column& column) {
  auto* layout = layout_in_new_widget<QVBoxLayout>();
  Block whole{layout->parentWidget()};
  for (const Item& item : column.items) {
    const Block block = build(item, Qt::Vertical);
    if (!block.widget) continue;
    // `tall` doubles as the stretch factor: tall items share the spare height, the others have
    // factor 0.
    layout->addWidget(block.widget, block.tall, alignment_in_cell(item, block));
    whole.wide |= block.wide;
    whole.tall |= block.tall;
  }
  // In a column of just two items, a note that comes first is the caption of the second and stands
  // 1 pixel above it instead of 6.
  const Label* caption = column.items.size() == 2 ? get_if<Label>(column.items[0]) : nullptr;
  if (caption && caption->style == Label::Style::note) layout->setSpacing(1);
  if (!whole.tall) layout->addStretch();
  return whole;
}

Block LayoutBuilder::build_row(const Row& row) {
  auto* layout = layout_in_new_widget<QHBoxLayout>();
  Block whole{layout->parentWidget()};
  // Beside captioned fields, a button or a bare field lines up with the fields.
  const bool stacked = std::ranges::any_of(row.items, get_if<Column>);
  std::vector<QWidget*> groups;
  for (const Item& item : row.items) {
    const Block block = build(item, Qt::Horizontal);
    if (!block.widget) continue;
    // Containers, separators and tall items are not lowered, but fill the height of the row.
    const bool low = stacked && !block.tall && !is_container(item) && !get_if<Separator>(item);
    // Aligned to the bottom, a label would be only as high as its text and sit lower than the text
    // in the fields.
    if (low && get_if<Label>(item)) block.widget->setMinimumHeight(kLineHeight);
    // Comes on top of the usual spacing, so a label that is not first has 12 pixels before it.
    if (get_if<Label>(item) && layout->count() > 0) layout->addSpacing(kGap);
    if (get_if<Group>(item)) groups.push_back(block.widget);
    layout->addWidget(block.widget, block.wide, low ? Qt::AlignBottom : Qt::Alignment());
    whole.wide |= block.wide;
    whole.tall |= block.tall;
  }
  // With nothing wide in the row, the first group takes the spare width; without groups, a filler
  // at the right end does. Either way the row does not report itself as wide.
  if (whole.wide) return whole;
  if (groups.empty()) {
    layout->addStretch();
  } else {
    layout->setStretchFactor(groups.front(), 1);
  }
  return whole;
}

Block LayoutBuilder::build_grid(const Grid& grid) {
  auto* layout = layout_in_new_widget<QGridLayout>();
  layout->setHorizontalSpacing(kGap + 2);
  Block whole{layout->parentWidget()};
  // A wide cell across columns widens them alike, as one on its own widens its column.
  std::vector<int> under_wide_spans;
  for (int row = 0; row < std::ssize(grid.rows); ++row) {
    int column = 0;
    // After one plain cell, a span of 2 takes columns 1 and 2, and the next cell goes to column 3.
    // An item without a widget takes up no column.
    for (const Item& cell : grid.rows[row]) {
      const Span* span = get_if<Span>(cell);
      const Item& item = span ? span->content : cell;
      const int columns = span ? span->columns : 1;
      const Block block = build(item, Qt::Horizontal);
      if (!block.widget) continue;
      layout->addWidget(block.widget, row, column, 1, columns, alignment_in_cell(item, block));
      if (block.wide && !span) layout->setColumnStretch(column, 1);
      if (block.wide && span) {
        for (int k = column; k < column + columns; ++k) under_wide_spans.push_back(k);
      }
      if (block.tall) layout->setRowStretch(row, 1);
      // Wide spans are left out for now, because the choice below depends on whether a plain cell
      // has claimed the width.
      whole.wide |= block.wide && !span;
      whole.tall |= block.tall;
      column += columns;
    }
  }
  if (!whole.wide) {
    // This column lies past the last one and stays empty, so it takes the spare width and keeps
    // the cells to the left. The row added below does the same for height.
    if (under_wide_spans.empty()) layout->setColumnStretch(layout->columnCount(), 1);
    for (const int column : under_wide_spans) layout->setColumnStretch(column, 1);
  }
  if (!whole.tall) layout->setRowStretch(layout->rowCount(), 1);
  // Counted only after that choice, so that the container around the grid still gives it spare
  // width.
  whole.wide |= !under_wide_spans.empty();
  return whole;
}

Block LayoutBuilder::build_group(const Group& group) {
  auto* layout = layout_in_new_widget<QVBoxLayout>();
  layout->setContentsMargins(12, group.title.empty() ? 9 : 6, 12, 9);
  layout->setSpacing(4);
  if (!group.title.empty()) {
    auto* title = styled("heading", new QLabel(to_qt(group.title)));
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
  }
  const Block content = build(group.content);
  // The factor gives all spare height to the content, and the title keeps its own.
  layout->addWidget(content.widget, 1);
  return {styled("group", layout->parentWidget()), content.wide, content.tall};
}

QWidget* LayoutBuilder::build_toolbar(const Items& items, const Label* title) {
  auto* layout = layout_in_new_widget<QHBoxLayout>();
  layout->setContentsMargins(8, 3, 14, 4);
  layout->setSpacing(2);
  for (const Item& item : items) {
    // Buttons become tools here, not the controls that `build` would make of them.
    if (const Button* button = get_if<Button>(item)) {
      layout->addWidget(keep(make_tool(*button, host_)));
      continue;
    }
    const Block block = build(item, Qt::Horizontal);
    const int margin = get_if<Separator>(item) ? kGap : 0;
    // Only a separator has a margin, so only its line gets this fixed height.
    if (margin > 0) block.widget->setFixedHeight(20);
    layout->addSpacing(margin);
    layout->addWidget(block.widget, block.wide);
    layout->addSpacing(margin);
  }
  // Pushes the title to the right end. Its control is stored last, after those of the items.
  if (!items.empty()) layout->addStretch();
  if (title) layout->addWidget(styled("screen_title", keep(make_control(*title, host_))));
  return styled("toolbar", layout->parentWidget());
}

}  // namespace compras::ui
