#pragma once
// The size and CRC-32 of a file's content, enough to tell whether a result file is the
// one a run wrote.

#include <zlib.h>

#include <cstdint>
#include <string_view>

namespace tessaly {

struct ContentDigest {
  std::uintmax_t size = 0;
  std::uint32_t crc = 0;

  void Add(std::string_view bytes) {
    size += bytes.size();
    crc = static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
  }
  static ContentDigest Of(std::string_view bytes) {
    ContentDigest digest;
    digest.Add(bytes);
    return digest;
  }
  bool operator==(const ContentDigest&) const = default;
};

}  // namespace tessaly
