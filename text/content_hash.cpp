/*
 * Runs bytes through nettle's SHA-256, plain or keyed, and spells the 32-byte digest in hex. The
 * incremental hasher, the one-shot hash and the keyed mark all end in HexOf, so their results
 * share one form, which IsContentHash tests by shape alone.
 */
#include "text/content_hash.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <nettle/hmac.h>

namespace tessaly {
namespace {

std::string HexOf(const std::array<std::uint8_t, SHA256_DIGEST_SIZE>& digest) {
  return HexDigits(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace

std::string HexDigits(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A plain char may be negative, and its shifted value would index before the table. As
    // unsigned, 0xA7 gives 10 and then 7, written "a7".
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

ContentHasher::ContentHasher() { sha256_init(&context_); }

void ContentHasher::Add(std::string_view bytes) {
  sha256_update(&context_, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

std::string ContentHasher::Hex() const {
  // sha256_digest resets the context it finishes, so a copy is finished and context_ keeps its
  // running state.
  sha256_ctx finished = context_;
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&finished, digest.size(), digest.data());
  return HexOf(digest);
}

std::string ContentMark(std::string_view key, std::string_view bytes) {
  hmac_sha256_ctx context;
  hmac_sha256_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
  hmac_sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  hmac_sha256_digest(&context, digest.size(), digest.data());
  return HexOf(digest);
}

std::string ContentHash(std::string_view bytes) {
  ContentHasher hasher;
  hasher.Add(bytes);
  return hasher.Hex();
}

bool IsContentHash(std::string_view text) {
  // Two digits for each of 32 bytes make 64; capitals fail, since HexDigits writes none.
  return text.size() == std::size_t{2} * SHA256_DIGEST_SIZE &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace tessaly
