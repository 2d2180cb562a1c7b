#pragma once
// The size and content hash of a file's content, enough to tell whether a file is the
// one a run wrote or read.

#include <cstdint>
#include <string>
#include <string_view>

#include "text/content_hash.h"

namespace tessaly {

struct ContentDigest {
  std::uintmax_t size = 0;
  std::string hash;  // text/content_hash.h

  static ContentDigest Of(std::string_view bytes) { return {bytes.size(), ContentHash(bytes)}; }
  bool operator==(const ContentDigest&) const = default;
};

// A digest taken as the content is written or read, piece by piece.
class ContentDigester {
 public:
  void Add(std::string_view bytes) {
    size_ += bytes.size();
    hasher_.Add(bytes);
  }
  ContentDigest Digest() const { return {size_, hasher_.Hex()}; }

 private:
  std::uintmax_t size_ = 0;
  ContentHasher hasher_;
};

}  // namespace tessaly
