/*
 * Keeps the documents to submit as two parallel vectors, the paths and their code page 936
 * spellings, where the same index means the same document. Insert finds the place by binary search
 * over the spellings and puts the path and its spelling there, so every change must touch both
 * vectors. The order and the test for duplicates both come from ComparePathsIgnoringCase.
 */
#include "form/submission_list.h"

#include <algorithm>

#include "text/gbk.h"

namespace tessaly {
namespace {

unsigned char FoldCase(char byte) {
  // Unsigned values sort bytes from 0x80 up after ASCII; as signed char they would be negative and
  // come first.
  const auto value = static_cast<unsigned char>(byte);
  return value >= 'A' && value <= 'Z' ? static_cast<unsigned char>(value - 'A' + 'a') : value;
}

}  // namespace

int ComparePathsIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = FoldCase(a[i]);
    const unsigned char y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With the common part equal, the shorter path comes first: "a/b" before "a/b1".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string FileNameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FileNameText(const std::filesystem::path& path) { return PathText(path.filename()); }

SubmissionList::SubmissionList(const std::vector<std::filesystem::path>& paths) {
  // Insert's result is dropped: paths that cannot be spelled are left out, and of several equal
  // ones the first stays.
  for (const auto& path : paths) Insert(path);
}

bool SubmissionList::Holds(const std::filesystem::path& path) const {
  const auto spelling = PathToGbk(path);
  return spelling && std::any_of(spellings_.begin(), spellings_.end(), [&](const std::string& item) {
           return ComparePathsIgnoringCase(item, *spelling) == 0;
         });
}

bool SubmissionList::Insert(const std::filesystem::path& path) {
  auto spelling = PathToGbk(path);
  if (!spelling) return false;
  const auto place = std::lower_bound(
      spellings_.begin(), spellings_.end(), *spelling,
      [](const std::string& item, const std::string& key) { return ComparePathsIgnoringCase(item, key) < 0; });
  // lower_bound stops at the first spelling not less than the new one, so an equal one can stand
  // only here.
  if (place != spellings_.end() && ComparePathsIgnoringCase(*place, *spelling) == 0) return false;
  // The index is taken from `place` before the insertion into spellings_ makes that iterator
  // invalid.
  items_.insert(items_.begin() + (place - spellings_.begin()), path);
  spellings_.insert(place, std::move(*spelling));
  return true;
}

void SubmissionList::Remove(const std::filesystem::path& path) {
  // Paths are matched by their own equality, not by the comparison that ignores case.
  const auto found = std::find(items_.begin(), items_.end(), path);
  if (found == items_.end()) return;
  // `found` gives the index, so it must still be valid here; its own item goes last.
  spellings_.erase(spellings_.begin() + (found - items_.begin()));
  items_.erase(found);
}

void SubmissionList::Clear() {
  items_.clear();
  spellings_.clear();
}

std::optional<std::filesystem::path> ListedPathOf(std::string_view line) {
  if (line.empty()) return std::nullopt;
  const auto utf8 = GbkToUtf8(line);
  if (!utf8) return std::nullopt;
  return std::filesystem::path(*utf8);
}

}  // namespace tessaly
