/*
 * Flattens the given paths into one list that keeps their order, without removing duplicates: a
 * folder given along with a file in it lists that file twice.
 */
#include "workflow/given_documents.h"

#include <algorithm>
#include <system_error>

#include "form/document_names.h"

namespace tessaly {
namespace {

// The .doc files right in the folder, in name order; none when it cannot be read.
std::vector<std::filesystem::path> DocsInFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> documents;
  std::error_code error;
  // A read error ends the loop, keeping what was found so far. An entry whose type cannot be told
  // counts as no directory and is kept.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (HasDocExtension(entry->path().filename().string()) && !entry->is_directory(error))
      documents.push_back(entry->path());
  }
  std::sort(documents.begin(), documents.end());
  return documents;
}

}  // namespace

std::vector<std::filesystem::path> DocumentsIn(const std::vector<std::filesystem::path>& given) {
  std::vector<std::filesystem::path> documents;
  for (const auto& path : given) {
    std::error_code error;
    auto in_folder =
        std::filesystem::is_directory(path, error) ? DocsInFolder(path) : std::vector<std::filesystem::path>{};
    // Empty for a plain file too, so both cases pass through here.
    if (in_folder.empty()) {
      documents.push_back(path);
    } else {
      documents.insert(documents.end(), in_folder.begin(), in_folder.end());
    }
  }
  return documents;
}

}  // namespace tessaly
