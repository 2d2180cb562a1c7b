#pragma once
// Reads an archive back through independent zip readers: python3's zipfile module
// and Info-ZIP's unzip.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::test {

struct UnicodePath {
  int version = 0;
  bool crc_matches = false;
  std::string utf8_name;
  bool operator==(const UnicodePath&) const = default;
};

struct ReadMember {
  std::string raw_name;  // the stored name bytes
  unsigned flags = 0;    // general-purpose bit flags
  int method = 0;        // 8 = deflated
  std::optional<UnicodePath> local_unicode_path;
  std::optional<UnicodePath> central_unicode_path;
  std::string content;
};

// Every member in archive order; fails the calling test when the archive cannot be read.
std::vector<ReadMember> ReadArchive(const std::filesystem::path& archive);

// The raw names alone, in order.
std::vector<std::string> MemberNames(const std::filesystem::path& archive);

// The names as `unzip -Z1` lists them in a UTF-8 locale.
std::vector<std::string> UnzipListing(const std::filesystem::path& archive);

}  // namespace tessaly::test
