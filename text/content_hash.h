#pragma once
// The SHA-256 of content, as 64 lower-case hex digits: what tells a file apart from any
// other that anyone could make, unlike a checksum, which is easily matched on purpose.

#include <nettle/sha2.h>

#include <string>
#include <string_view>

namespace tessaly {

class ContentHasher {
 public:
  ContentHasher();
  void Add(std::string_view bytes);
  // The hash of everything added so far; more may be added after.
  std::string Hex() const;

 private:
  sha256_ctx context_;
};

std::string ContentHash(std::string_view bytes);

// The HMAC-SHA256 of `bytes` under `key`, as 64 lower-case hex digits: only who holds
// the key can make the mark of a content.
std::string ContentMark(std::string_view key, std::string_view bytes);

// The bytes as lower-case hex digits, two a byte.
std::string HexDigits(std::string_view bytes);

// Whether the text has the form of a content hash.
bool IsContentHash(std::string_view text);

}  // namespace tessaly
