/*
 * LookUp comes first: it stores the stamps, opens the cache and loads the texts it finds into
 * memory, keyed by list position. WriteFound then serves from that memory, while Keep adds new
 * texts to the cache under the same stamps. An empty cache_ means the run has no cache, and Keep
 * then does nothing. Trouble with the cache goes to tell_ and never stops the run, but a failure
 * to write the run's own text file throws.
 */
#include "workflow/kept_texts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "form/document_names.h"
#include "form/submission_list.h"
#include "text/regular_file.h"

namespace tessaly {
namespace {

// The path is no part of the key, so a renamed or copied document still finds its text.
std::string KeyOf(const DocumentStamp& stamp, const std::string& text_version) {
  return TextCacheKey(stamp.content.size, stamp.content.hash, text_version);
}

// The template text the converter wrote; nullopt when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
  try {
    return RegularFile(path).ReadAll();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

KeptTexts::KeptTexts(TextCacheSetting setting, const DocumentConverter& converter,
                     std::function<void(const TextCacheNotice&)> tell)
    : setting_(std::move(setting)), converter_(converter), tell_(std::move(tell)) {}

KeptTexts::~KeptTexts() {
  // Nothing kept means the cache has not grown through this run. The catch below is needed because
  // an exception leaving a destructor ends the program.
  if (!cache_ || !kept_) return;
  try {
    cache_->Trim();
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): nothing to tell
    // What is not trimmed now is trimmed after the next run that keeps a text.
  }
}

void KeptTexts::Open() {
  if (!setting_.folder) return;
  // Asked only when a cache is wanted: the office converter reads the fonts' folders for it.
  const auto text_version = converter_.TextVersion();
  if (!text_version) return;
  text_version_ = *text_version;
  try {
    cache_.emplace(*setting_.folder, setting_.most_bytes);
  } catch (const UnsafeFolder& unsafe) {
    SetAside({TextCacheProblem::kUnsafeFolder, {}, unsafe.Found(), {}});
  } catch (const std::filesystem::filesystem_error& error) {
    SetAside({TextCacheProblem::kFolderUnusable, error.path1(), {}, error.code()});
  }
}

void KeptTexts::LookUp(const std::vector<DocumentStamp>& stamps) {
  stamps_ = stamps;
  Open();
  for (std::size_t position = 0; cache_ && position < stamps_.size(); ++position) {
    // Skipped documents still count: with a draft at 0 and a proposal at 1, the proposal's text is
    // stored under 1.
    if (!IsProposalName(FileNameText(stamps_[position].path))) continue;
    CachedText cached = cache_->Find(KeyOf(stamps_[position], text_version_));
    switch (cached.state) {
      case CachedText::State::kFound:
        found_.emplace(position, std::move(cached.text));
        break;
      case CachedText::State::kDamaged:
        // The cache stays open after a damaged entry; Found is false for this position, as for a
        // missing one.
        Tell({TextCacheProblem::kDamagedEntry, cached.path, {}, {}});
        break;
      case CachedText::State::kMissing:
        break;
    }
  }
}

void KeptTexts::WriteFound(std::size_t position, const std::filesystem::path& text_path) const {
  const std::string& text = found_.at(position);
  const int fd = ::open(text_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool written = fd >= 0;
  for (std::string_view rest = text; written && !rest.empty();) {
    const ssize_t count = ::write(fd, rest.data(), rest.size());
    // A signal may interrupt a write before any byte is out; it is then tried again with the same
    // rest.
    written = count > 0 || (count < 0 && errno == EINTR);
    if (count > 0) rest.remove_prefix(static_cast<std::size_t>(count));
  }
  // Saved before close, which may overwrite errno. A close error counts only if every write
  // succeeded, so the first failure is the one reported.
  int error = errno;
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    // EIO stands in for an errno of 0, which would read as success.
    throw std::filesystem::filesystem_error("cannot write", text_path,
                                            std::error_code(error != 0 ? error : EIO, std::generic_category()));
  }
}

void KeptTexts::Keep(std::size_t position, const std::filesystem::path& text_path) {
  if (!cache_) return;
  const DocumentStamp& stamp = stamps_.at(position);
  // The converter loaded the run's own copy of the stamped bytes, so the text is theirs
  // whatever became of the document meanwhile.
  const auto text = ReadText(text_path);
  if (!text) return;
  try {
    cache_->Keep(KeyOf(stamp, text_version_), *text);
    kept_ = true;
  } catch (const std::filesystem::filesystem_error& error) {
    SetAside({TextCacheProblem::kCannotKeep, error.path1(), {}, error.code()});
  }
}

void KeptTexts::SetAside(const TextCacheNotice& notice) {
  // Later calls of Keep and the destructor's trim now do nothing; texts already in found_ can
  // still be written.
  cache_.reset();
  Tell(notice);
}

void KeptTexts::Tell(const TextCacheNotice& notice) {
  // Only the first notice gets through: after a damaged entry, a later failure to keep closes the
  // cache silently.
  if (std::exchange(told_, true)) return;
  tell_(notice);
}

}  // namespace tessaly
