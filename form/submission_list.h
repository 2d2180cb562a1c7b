#pragma once
// The submission list: full paths of the documents to submit, each one code page 936
// can spell, kept in ascending order of those spellings with letter case ignored, no
// two equal when letter case is ignored. A document's number is its position, from 0.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Orders and compares paths as the list does: ASCII letters without regard to case,
// every other byte by value.
int ComparePathsIgnoringCase(std::string_view a, std::string_view b);

// The file name of a code page 936 path: the text after its last "/".
std::string FileNameOf(std::string_view path);

// The code page 936 file name of a path, the name the form's naming rules read.
std::string FileNameText(const std::filesystem::path& path);

class SubmissionList {
 public:
  SubmissionList() = default;
  explicit SubmissionList(const std::vector<std::filesystem::path>& paths);

  const std::vector<std::filesystem::path>& Items() const { return items_; }
  // Each item's code page 936 spelling, in list order: the lines of the list file.
  const std::vector<std::string>& Spellings() const { return spellings_; }
  std::size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  bool Holds(const std::filesystem::path& path) const;
  // Inserts the path at its sorted place; false when the list already holds it or code
  // page 936 cannot spell it.
  bool Insert(const std::filesystem::path& path);
  void Remove(const std::filesystem::path& path);
  void Clear();

 private:
  std::vector<std::filesystem::path> items_;
  std::vector<std::string> spellings_;
};

// The path a line of the list file names; nullopt for an empty line or one that is no
// code page 936 text.
std::optional<std::filesystem::path> ListedPathOf(std::string_view line);

}  // namespace tessaly
