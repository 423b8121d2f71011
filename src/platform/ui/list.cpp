#include "platform/ui/list.h"

namespace compras::ui {
namespace {

Int first_wanted(const PageRequest& request, Int size) {
  switch (request.from) {
    case PageRequest::From::after:
      return as<Int>(request.key.at(0)) + 1;
    case PageRequest::From::before:
      return std::min(as<Int>(request.key.at(0)), size) - 1;
    case PageRequest::From::last:
      return size - 1;
    default:
      return 0;
  }
}

}  // namespace

ListSource source_of(std::function<ListRows()> rows) {
  return [rows = std::move(rows)](const PageRequest& request) {
    ListRows all = rows();
    ListRows page;
    const Int step = request.backwards() ? -1 : 1;
    for (Int at = first_wanted(request, std::ssize(all));
         at >= 0 && at < std::ssize(all) && std::ssize(page) < request.count; at += step) {
      page.push_back({.cells = std::move(all[at].cells), .key = {at}});
    }
    return page;
  };
}

}  // namespace compras::ui
