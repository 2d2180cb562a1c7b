#pragma once
// A run's use of the text cache: which proposals' template texts it finds, writing them
// where the converter would have, and keeping what the converter wrote. A cache that
// cannot be used is told once, and the run goes on without it.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "conversion/document_converter.h"
#include "conversion/text_cache.h"
#include "workflow/run_record.h"
#include "workflow/text_cache_notice.h"

namespace tessaly {

class KeptTexts {
 public:
  // The texts of `converter`, known by its TextVersion: without one nothing is kept.
  KeptTexts(TextCacheSetting setting, const DocumentConverter& converter,
            std::function<void(const TextCacheNotice&)> tell);
  // Trims the cache once something was kept.
  ~KeptTexts();
  KeptTexts(const KeptTexts&) = delete;
  KeptTexts& operator=(const KeptTexts&) = delete;

  // Opens the cache and looks up the proposals among the listed documents, stamped as
  // the run began (in list order).
  void LookUp(const std::vector<DocumentStamp>& stamps);
  // Whether the text of the listed document at `position` was found.
  bool Found(std::size_t position) const { return found_.contains(position); }
  // Writes the text found for `position` to `text_path`. Throws
  // std::filesystem::filesystem_error naming the file: the folder is the run's.
  void WriteFound(std::size_t position, const std::filesystem::path& text_path) const;
  // Keeps the text the converter wrote to `text_path` for the document at `position`,
  // unless the document changed since the run began.
  void Keep(std::size_t position, const std::filesystem::path& text_path);

 private:
  void Open();
  void SetAside(const TextCacheNotice& notice);
  void Tell(const TextCacheNotice& notice);

  TextCacheSetting setting_;
  const DocumentConverter& converter_;
  std::string text_version_;  // what shapes the texts, once the cache is open
  std::function<void(const TextCacheNotice&)> tell_;
  std::optional<TextCache> cache_;
  std::vector<DocumentStamp> stamps_;
  std::map<std::size_t, std::string> found_;
  bool kept_ = false;
  bool told_ = false;
};

}  // namespace tessaly
