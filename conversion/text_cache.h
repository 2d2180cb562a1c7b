#pragma once
// Template texts kept between runs, so that a document converted once is not converted
// again while neither it nor anything that shapes its text has changed. An entry's name
// is its key: the SHA-256 of the document's content digest and of the converter's text
// version (the office release, the helper, the fonts: DocumentConverter::TextVersion).
// Entries lie in a private folder of the user's cache, are written whole (a fresh file
// renamed into place) and carry the digest of their text, which is checked on every
// read; the least recently used go first once the folder holds more than its bound.
// Runs of the same user at the same time share the folder: a rename replaces an entry
// whole, and an entry removed under a reader is only a text to convert again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "text/private_folder.h"

namespace tessaly {

// About six thousand template texts.
inline constexpr std::uintmax_t kTextCacheBytes = std::uintmax_t{64} * 1024 * 1024;

// Where a run keeps template texts, if anywhere.
struct TextCacheSetting {
  std::optional<PrivateFolderPath> folder;  // nullopt: the run converts every document
  std::uintmax_t most_bytes = kTextCacheBytes;
};

// tessaly/texts in the user's cache folder; no cache when the user has no home folder.
TextCacheSetting DefaultTextCache();

// The key of a document's template text: its content (size and content hash) and the
// converter's text version.
std::string TextCacheKey(std::uintmax_t content_size, std::string_view content_hash, std::string_view text_version);

struct CachedText {
  enum class State { kMissing, kFound, kDamaged };
  State state = State::kMissing;
  std::string text;  // when found: the template text's bytes
  std::filesystem::path path;
};

class TextCache {
 public:
  // Makes and checks the folder as a private one. Throws UnsafeFolder, or
  // std::filesystem::filesystem_error when it cannot be made or opened.
  TextCache(const PrivateFolderPath& folder, std::uintmax_t most_bytes);

  const std::filesystem::path& Folder() const { return folder_; }
  // The text kept under `key`, marked as just used. An entry that is not whole, not
  // this key's or not a plain file is damaged; one that cannot be read counts as missing.
  CachedText Find(const std::string& key);
  // Keeps the text under `key`, replacing any entry there. Throws
  // std::filesystem::filesystem_error naming the entry and the system's reason.
  void Keep(const std::string& key, std::string_view text);
  // Removes the least recently used entries until the folder holds at most its bound,
  // and the partly written entries of writers that died.
  void Trim();

 private:
  std::filesystem::path folder_;
  std::uintmax_t most_bytes_;
};

}  // namespace tessaly
