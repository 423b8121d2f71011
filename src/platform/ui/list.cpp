/*
 * Serves pages of a list from rows in memory, using each row's index as its key, so a request's
 * key says directly where the next page begins.
 */
#include "platform/ui/list.h"

namespace compras::ui {
namespace {

Int first_wanted(const PageRequest& request, Int size, Int start) {
  switch (request.from) {
    case PageRequest::From::after:
      return as<Int>(request.key.at(0)) + 1;
    case PageRequest::From::before:
      // The rows are fetched anew for this page and may have become fewer: with key 9 and 5 rows
      // left, reading goes on from row 4.
      return std::min(as<Int>(request.key.at(0)), size) - 1;
    case PageRequest::From::last:
      return size - 1;
    case PageRequest::From::start:
      return start;
    default:
      return 0;
  }
}

}  // namespace

ListSource source_of(std::function<ListRows()> rows, Int start) {
  return [rows = std::move(rows), start](const PageRequest& request) {
    ListRows all = rows();
    ListRows page;
    const Int step = request.backwards() ? -1 : 1;
    for (Int at = first_wanted(request, std::ssize(all), start);
         at >= 0 && at < std::ssize(all) && std::ssize(page) < request.count; at += step) {
      page.push_back({.cells = std::move(all[at].cells), .key = {at}});
    }
    return page;
  };
}

}  // namespace compras::ui
