/*
 * Keeps converted texts as files named by their key, each led by a header that lets a later read
 * prove the entry whole. Keep writes under a temporary name and renames; Find verifies what it
 * reads and renews the file's time; Trim deletes by that time, oldest first. The folder itself is
 * the index, with no lock or list in memory. Keep does not trim, so the size limit holds only once
 * the caller runs Trim.
 */
#include "conversion/text_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "text/content_hash.h"

namespace tessaly {
namespace {

// Part of the header, so changing it makes entries written with the former mark fail verification.
constexpr std::string_view kEntryMark = "tessaly template text 1";
constexpr std::string_view kPartPrefix = ".part-";
// A writer takes milliseconds: a partly written entry this old belongs to one that died.
constexpr auto kDeadWriterAge = std::chrono::hours(1);

std::filesystem::filesystem_error SystemError(const std::filesystem::path& path, int error) {
  return {"text cache", path, std::error_code(error, std::generic_category())};
}

// One line of mark, key, text size and digest: for the text "abc" the size field is 3. The key
// must hold no LF, because the first LF ends the header on reading.
std::string Header(const std::string& key, std::string_view text) {
  return std::string(kEntryMark) + " " + key + " " + std::to_string(text.size()) + " " + ContentHash(text) + "\n";
}

// The text of an entry whose header names this key and the text's own size and digest.
std::optional<std::string> Verified(const std::string& key, std::string_view entry) {
  const auto end_of_header = entry.find('\n');
  if (end_of_header == std::string_view::npos) return std::nullopt;
  const std::string_view text = entry.substr(end_of_header + 1);
  // The header is rebuilt from the bytes found and compared whole, not parsed: a shortened text, a
  // changed byte or an entry filed under another key all fail here.
  if (entry.substr(0, end_of_header + 1) != Header(key, text)) return std::nullopt;
  return std::string(text);
}

// False on a read error or once more than `most` bytes have come in, header included; exactly
// `most` still passes. The check follows the append, so `bytes` can exceed the limit by at most
// one buffer.
bool ReadAll(int fd, std::string& bytes, std::uintmax_t most) {
  char buffer[16384];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (bytes.size() > most) return false;
  }
}

// A write may take only part of the bytes, so the rest is offered again; a count of zero is a
// failure, which keeps the loop from spinning.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

struct Entry {
  std::filesystem::path path;
  std::filesystem::file_time_type used;
  std::uintmax_t size;
};

}  // namespace

TextCacheSetting DefaultTextCache() {
  const auto cache = UserCacheFolder();
  if (!cache) return {};
  return {PrivateFolderPath{*cache, std::filesystem::path("tessaly") / "texts"}, kTextCacheBytes};
}

// The converter's version is hashed in with the document, so after an upgrade the same document
// gets a new key and its former entry is left to age out in Trim.
std::string TextCacheKey(std::uintmax_t content_size, std::string_view content_hash, std::string_view text_version) {
  ContentHasher hasher;
  hasher.Add("document " + std::to_string(content_size) + " ");
  hasher.Add(content_hash);
  hasher.Add("\nconverter ");
  hasher.Add(text_version);
  return hasher.Hex();
}

TextCache::TextCache(const PrivateFolderPath& folder, std::uintmax_t most_bytes)
    : folder_(MakePrivateFolder(folder)), most_bytes_(most_bytes) {}

CachedText TextCache::Find(const std::string& key) {
  CachedText found{CachedText::State::kMissing, {}, folder_ / key};
  // O_NOFOLLOW turns a link into ELOOP, and O_NONBLOCK keeps the open from waiting for a writer if
  // a pipe lies there.
  const int fd = ::open(found.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A link or a pipe put in its place is damage; a missing entry is only missing.
    if (errno == ELOOP) found.state = CachedText::State::kDamaged;
    return found;
  }
  struct stat info = {};
  std::string entry;
  // Checked on the open descriptor, so the file examined is the one read even if the name is
  // replaced meanwhile.
  const bool plain = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const bool read = plain && ReadAll(fd, entry, most_bytes_);
  auto text = read ? Verified(key, entry) : std::nullopt;
  // What was used last goes last when the folder is trimmed.
  if (text) ::futimens(fd, nullptr);
  ::close(fd);
  if (text) {
    found.state = CachedText::State::kFound;
    found.text = std::move(*text);
  } else {
    found.state = CachedText::State::kDamaged;
  }
  return found;
}

void TextCache::Keep(const std::string& key, std::string_view text) {
  const auto target = folder_ / key;
  // Lies in the same folder so that the rename replaces the target in one step: a reader sees the
  // former entry or the complete new one. mkostemp fills in the X's in place, so `part` then holds
  // the real name.
  std::string part = (folder_ / (std::string(kPartPrefix) + key + "-XXXXXX")).string();
  const int fd = ::mkostemp(part.data(), O_CLOEXEC);
  if (fd < 0) throw SystemError(target, errno);
  // No flush to the disk: an entry cut short by a crash fails its digest and is converted again.
  const bool written = WriteAll(fd, Header(key, text)) && WriteAll(fd, text);
  // Saved at once, as close may overwrite errno.
  const int write_error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(part.c_str(), target.c_str()) != 0) {
    const int error = !written ? write_error : errno;
    ::unlink(part.c_str());
    throw SystemError(target, error != 0 ? error : EIO);
  }
}

void TextCache::Trim() {
  std::vector<Entry> entries;
  std::uintmax_t total = 0;
  const auto dead_before = std::filesystem::file_time_type::clock::now() - kDeadWriterAge;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
    std::error_code gone;
    const auto status = item.symlink_status(gone);
    const auto used = item.last_write_time(gone);
    if (gone || !std::filesystem::is_regular_file(status)) continue;
    const std::string name = item.path().filename().string();
    if (name.starts_with(kPartPrefix)) {
      if (used < dead_before) std::filesystem::remove(item.path(), gone);
      continue;
    }
    // Files with other names are neither counted nor deleted.
    if (!IsContentHash(name)) continue;
    const auto size = item.file_size(gone);
    if (gone) continue;
    entries.push_back({item.path(), used, size});
    total += size;
  }
  std::ranges::sort(entries, {}, &Entry::used);
  for (const auto& entry : entries) {
    // With a limit of 100 and sizes 50, 40 and 30 from oldest to newest, the total of 120 drops to
    // 70 after the first removal and the other two stay.
    if (total <= most_bytes_) break;
    std::error_code gone;
    std::filesystem::remove(entry.path, gone);
    total -= entry.size;
  }
}

}  // namespace tessaly
