#pragma once

// The codes under which the article picker finds an article: its rows of `cod_art`.

#include <string>
#include <string_view>

#include "context/session.h"

namespace compras {

struct SearchCodes {
  std::string by_code;           ///< Kind "C".
  std::string by_description{};  ///< Kind "D"; there is none when it is blank.
};

/// An article's root, size and colour side by side, each in its full width.
std::string article_code(const ArticleKey& article);

/// Deletes the article's codes, or only those that meet `replaced`, wherever they are stored.
/// False, with no message, when the server refuses or does not answer.
bool erase_search_codes(Session& s, const ArticleKey& article, const Condition& replaced = {});

/// Puts these codes in the place of the article's others, or only of those that meet `replaced`.
/// It works in every storage mode: false, with no message, when the server refuses.
bool write_search_codes(Session& s, const ArticleKey& article, std::string_view descrip,
                        const SearchCodes& codes, const Condition& replaced = {});

}  // namespace compras
