/*
 * Reads each listed document once and makes from those bytes both its stamp and, for a proposal,
 * the copy to convert; a later pass stamps the originals again and compares. The position in the
 * list ties stamp, copy and folder name together.
 */
#include "workflow/taken_documents.h"

#include <exception>

#include "form/document_names.h"
#include "form/submission_list.h"
#include "text/regular_file.h"
#include "text/temporary_file.h"

namespace tessaly {
namespace {

// Under a folder of its own, so that the office sees the document's own file name.
std::filesystem::path CopyPath(const std::filesystem::path& run_folder, std::size_t position,
                               const std::filesystem::path& path) {
  // Position 2 and "/w/a.doc" give "document-2/a.doc" in the run's folder; the position keeps
  // apart documents of the same name from different folders.
  return run_folder / ("document-" + std::to_string(position)) / path.filename();
}

}  // namespace

TakenDocuments TakeDocuments(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& run_folder) {
  TakenDocuments taken;
  taken.stamps.reserve(paths.size());
  // Sized up front, so a draft skipped below keeps an empty path at its own position.
  taken.conversion_paths.resize(paths.size());
  for (std::size_t position = 0; position < paths.size(); ++position) {
    const std::filesystem::path& path = paths[position];
    const std::string bytes = RegularFile(path).ReadAll();
    taken.stamps.push_back({path, ContentDigest::Of(bytes)});
    if (!IsProposalName(FileNameText(path))) continue;
    const std::filesystem::path copy = CopyPath(run_folder, position, path);
    // Makes one level only: run_folder must already exist.
    std::filesystem::create_directory(copy.parent_path());
    ReplaceFile(copy, bytes);
    taken.conversion_paths[position] = copy;
  }
  return taken;
}

std::optional<std::filesystem::path> FirstChangedDocument(const std::vector<DocumentStamp>& stamps) {
  for (const DocumentStamp& stamp : stamps) {
    try {
      if (StampDocuments({stamp.path}).front() != stamp) return stamp.path;
    } catch (const std::exception&) {
      return stamp.path;
    }
  }
  return std::nullopt;
}

}  // namespace tessaly
