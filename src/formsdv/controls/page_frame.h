#pragma once

#include "formsdv/controls/container.h"

namespace compras::forms {

/// A page of a page frame, which gives it its size.
class Page : public Container {
 public:
  explicit Page(const Place& place, std::string caption = {});

  /// Its place in the frame, from 1.
  int number() const;

  void set_bounds(Rect) override {}

 private:
  void show_caption() override;
  void show_state() override;
};

/// Pages, of which one shows at a time. Its members are its pages.
class PageFrame : public Container {
 public:
  enum class Tabs { shown, hidden };
  explicit PageFrame(const Place& place, Tabs tabs = Tabs::shown);
  ~PageFrame() override;

  Page& add_page(std::string name, std::string caption);

  /// Pages are counted from 1.
  int page_count() const;
  Page& page(int number) const;
  int active_page() const;
  void set_active_page(int number);

  /// The user has turned to another page.
  std::function<void()> on_page_change;
};

}  // namespace compras::forms
