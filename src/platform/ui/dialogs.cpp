/*
 * Builds small windows from items, runs them and turns the way they end into an answer.
 * `Window::run` returns once the window has ended, so the callbacks can refer to locals of the
 * calling function. `ask` and `notify` announce their text before the window runs, because a key
 * script has to hear of it in advance.
 */
#include "platform/ui/dialogs.h"

#include <algorithm>

#include "platform/ui/window.h"
#include "platform/values/text.h"

namespace compras::ui {
namespace {

constexpr int kWrapWidth = 60;

/// A short message gets a narrow window.
int text_area_width(std::string_view message) {
  // Seven fifths of the text's width, held between 24 and 70: a width of 10 gives 14 and so 24, 30
  // gives 42, and 60 gives 84 and so 70.
  return std::clamp(text_width(message) * 14 / 10, 24, kWrapWidth + 10);
}

Item illustrated(std::string_view message, std::string_view picture) {
  return Row{Indicator{.picture = picture, .size = 48},
             Label{.text = message, .wrap = kWrapWidth, .width = text_area_width(message)}};
}

std::string status_for(std::string_view message) {
  // The cut comes first, so line breaks count towards the 60 and the status can come out shorter.
  std::string status(trim(left(message, kWrapWidth)));
  std::erase_if(status, [](char c) { return c == '\r' || c == '\n'; });
  return status;
}

}  // namespace

bool ask(Desktop& desktop, std::string_view question, bool focus_on_yes, std::string_view picture) {
  const Button yes{.name = "si", .caption = "\\<Si", .closes = true};
  const Button no{.name = "no", .caption = "\\?\\<No", .closes = true};
  desktop.announce(question);
  Window window(desktop);
  const Ending ending = window.run({
      .title = "Confirmación",
      .body = Column{illustrated(question, picture), Row{Stretch{}, yes, no}},
      .status = status_for(question),
      .on_start = [&] { window.focus(focus_on_yes ? yes.name : no.name); },
  });
  return ending.button == yes.name;
}

void notify(Desktop& desktop, std::string_view notice, std::string_view picture) {
  desktop.announce(notice);
  Window(desktop).run({
      .title = "AVISO",
      .body = Column{illustrated(notice, picture),
                     Row{Stretch{}, Button{.caption = "\\<Aviso aceptado", .closes = true}}},
  });
}

std::optional<ListRow> browse(Desktop& desktop, std::string title, std::vector<ListColumn> columns,
                              ListSource source) {
  // Set by each move onto a row, not by the act of choosing, so the last row reported is the
  // answer however the window closes.
  std::optional<ListRow> chosen;
  Window window(desktop);
  window.run({
      .title = std::move(title),
      .body = List{.name = "lista",
                   .columns = std::move(columns),
                   .source = std::move(source),
                   .status = "Elija con las flechas y pulse Intro",
                   .on_row = [&](const ListRow& row) { chosen = row; },
                   .on_choose = [&](const ListRow&) { window.close(); },
                   .rows = 16},
      .keys = {{"Enter", [&] { window.close(); }}},
  });
  return chosen;
}

bool edit_memo(Desktop& desktop, std::string_view title, std::string& text) {
  // The field edits this copy, so cancelling leaves `text` as it was.
  std::string draft = text;
  Window window(desktop);
  const Ending ending = window.run({
      .title = title,
      .body = Column{Field{.name = "memo", .value = draft, .width = 72, .rows = 14},
                     Row{Stretch{}, ok_button(), cancel_button()}},
      .keys = {{"Ctrl+Enter", [&] { window.close(); }}},
      .status = desktop.status(),
  });
  if (ending.cause != Ending::Cause::closed || ending.button == "cancel") return false;
  // Stores the draft and compares it with the old text that `exchange` hands back: accepting
  // without a change answers false.
  return std::exchange(text, draft) != draft;
}

}  // namespace compras::ui
