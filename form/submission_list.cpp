#include "form/submission_list.h"

#include <algorithm>

namespace tessaly {
namespace {

unsigned char FoldCase(char byte) {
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
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string FileNameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

SubmissionList::SubmissionList(const std::vector<std::string>& paths) {
  for (const auto& path : paths) Insert(path);
}

bool SubmissionList::Holds(std::string_view path) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const std::string& item) { return ComparePathsIgnoringCase(item, path) == 0; });
}

bool SubmissionList::Insert(const std::string& path) {
  const auto place = std::lower_bound(
      items_.begin(), items_.end(), path,
      [](const std::string& item, const std::string& key) { return ComparePathsIgnoringCase(item, key) < 0; });
  if (place != items_.end() && ComparePathsIgnoringCase(*place, path) == 0) return false;
  items_.insert(place, path);
  return true;
}

void SubmissionList::Remove(std::string_view path) {
  const auto found = std::find(items_.begin(), items_.end(), path);
  if (found != items_.end()) items_.erase(found);
}

}  // namespace tessaly
