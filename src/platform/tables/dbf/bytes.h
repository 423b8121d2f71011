#pragma once

// Whole numbers as files store them: each takes all the bytes that it is given.

#include <cstdint>
#include <string>
#include <string_view>

namespace compras {

inline std::uint64_t read_little_endian(std::string_view bytes) {
  std::uint64_t number = 0;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
    number = number << 8 | static_cast<unsigned char>(*byte);
  }
  return number;
}

inline std::uint64_t read_big_endian(std::string_view bytes) {
  return read_little_endian(std::string(bytes.rbegin(), bytes.rend()));
}

inline std::string little_endian(std::uint64_t number, int size) {
  std::string bytes;
  for (; size > 0; --size, number >>= 8) bytes += static_cast<char>(number);
  return bytes;
}

inline std::string big_endian(std::uint64_t number, int size) {
  const std::string bytes = little_endian(number, size);
  return {bytes.rbegin(), bytes.rend()};
}

}  // namespace compras
