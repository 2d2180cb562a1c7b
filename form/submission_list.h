#pragma once
// The submission list: full paths of the documents to submit, in code page 936,
// kept in ascending order with letter case ignored, no two equal when letter case is
// ignored. A document's number is its position, from 0.

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Orders and compares paths as the list does: ASCII letters without regard to case,
// every other byte by value.
int ComparePathsIgnoringCase(std::string_view a, std::string_view b);

// The file name of a path: the text after its last "/".
std::string FileNameOf(std::string_view path);

class SubmissionList {
 public:
  SubmissionList() = default;
  explicit SubmissionList(const std::vector<std::string>& paths);

  const std::vector<std::string>& Items() const { return items_; }
  std::size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  bool Holds(std::string_view path) const;
  // Inserts the path at its sorted place; false when the list already holds it.
  bool Insert(const std::string& path);
  void Remove(std::string_view path);
  void Clear() { items_.clear(); }

 private:
  std::vector<std::string> items_;
};

}  // namespace tessaly
