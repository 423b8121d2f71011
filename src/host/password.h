#pragma once

#include <string>
#include <string_view>

namespace compras {

/// A salted hash, which is all that is ever stored of a password.
std::string hash_password(std::string_view password);

bool password_matches(std::string_view password, const std::string& hash);

}  // namespace compras
