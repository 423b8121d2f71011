#pragma once

// The toolkit's ready-made windows.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/desktop.h"
#include "platform/ui/list.h"

namespace compras::ui {

/// The window "Confirmación": true for "Si", false for "No" or Escape.
bool ask(Desktop& desktop, std::string_view question, bool focus_on_yes, std::string_view picture);

/// The window "AVISO", until it is acknowledged.
void notify(Desktop& desktop, std::string_view notice, std::string_view picture);

/// A selection list. Every way of closing it chooses the highlighted row; nothing when it is empty.
std::optional<ListRow> browse(Desktop& desktop, std::string title, std::vector<ListColumn> columns,
                              ListSource source);

/// The attachment editors. Each answers whether the user accepted a change.
bool edit_memo(Desktop& desktop, std::string_view title, std::string& text);
bool edit_picture(Desktop& desktop, std::string_view title, Blob& picture);
bool edit_sound(Desktop& desktop, std::string_view title, Blob& sound);

/// A picture, or else a sound, read from a file that the user chose, with the editors' checks: a
/// regular file of at most 32 MB that holds one. Otherwise nothing, and the user is told why.
std::optional<Blob> read_attachment(Desktop& desktop, const std::filesystem::path& file,
                                    bool picture);

/// The help on a topic, by its name in any case; the contents when there is no such topic.
void show_help(Desktop& desktop, std::string_view topic = {});
void search_help(Desktop& desktop);

void show_calculator(Desktop& desktop);

/// A calendar with a note for each day, which are kept in the file `diary`.
void show_calendar(Desktop& desktop, const std::filesystem::path& diary);

}  // namespace compras::ui
