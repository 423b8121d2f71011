/*
 * Hashes and checks passwords with libsodium; salt and cost limits travel inside the hash string,
 * so verifying needs nothing else stored.
 */
#include "host/password.h"

#include <sodium.h>

#include <stdexcept>

namespace compras {

std::string hash_password(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  // `sodium_init` may be called again and again: only a negative answer means failure.
  if (sodium_init() < 0 ||
      crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("No se ha podido cifrar la clave");
  }
  return hash;
}

bool password_matches(std::string_view password, const std::string& hash) {
  return sodium_init() >= 0 &&
         crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace compras
