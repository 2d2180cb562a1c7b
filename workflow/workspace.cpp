#include "workflow/workspace.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "form/document_names.h"

#include "text/gbk.h"
#include "text/line_file.h"
#include "text/regular_file.h"
#include "text/temporary_file.h"

namespace tessaly {
namespace {

// The folder's hold; nullopt when another process holds it. A folder that takes no lock
// file takes no other run's results either: it is then held by no one.
std::optional<FolderHold> HoldUnlessBusy(const Workspace& workspace) {
  try {
    if (auto held = workspace.Hold()) return held;
    return std::nullopt;
  } catch (const UnusableLock&) {
    return FolderHold();
  }
}

bool IsControlByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

// The path for a message: control characters become "?", so the message keeps its lines.
std::string Printable(std::string text) {
  std::replace_if(text.begin(), text.end(), IsControlByte, '?');
  return text;
}

// Why what lies at the document's path is no Word document the run can read; `path` is
// the document's made absolute.
std::optional<RefusedDocument> FileRefusal(const std::filesystem::path& document, const std::filesystem::path& path) {
  std::error_code not_found;
  const auto kind = KindAt(document, not_found);
  if (!kind) return RefusedDocument{ListingRefusal::kNotFound, path, {}, not_found};
  if (*kind != FileKind::kRegular) return RefusedDocument{ListingRefusal::kNotRegularFile, path, *kind};
  // Anything but a Word document would only stop the run later.
  if (!HasDocExtension(path.filename().string())) return RefusedDocument{ListingRefusal::kNotDoc, path, {}};
  return std::nullopt;
}

}  // namespace

HoldAttempt TryHold(const Workspace& workspace) {
  try {
    return {workspace.Hold(), std::nullopt};
  } catch (const UnusableLock& unusable) {
    const auto& kind = unusable.Kind();
    FailureCause lying_there;
    if (kind) lying_there = *kind;
    return {nullptr, Failure{FailureKind::kUnusableLock, unusable.Path(), {}, unusable.Reason(), lying_there}};
  }
}

Workspace::Workspace(std::filesystem::path work_dir) : work_dir_(std::move(work_dir)) {}

FolderHold Workspace::Hold() const {
  if (auto held = hold_.lock()) return held;
  auto lock = LockFile(LockFilePath());
  if (!lock) return nullptr;
  // The last one out removes the lock file, so an orderly end leaves nothing behind.
  FolderHold held(new FileLock(std::move(*lock)), [](FileLock* released) {
    released->RemoveAndRelease();
    delete released;
  });
  hold_ = held;
  return held;
}

std::optional<RefusedDocument> Workspace::AddDocument(const std::filesystem::path& document) {
  const auto absolute = std::filesystem::absolute(document).lexically_normal();
  if (!PathToGbk(absolute)) return RefusedDocument{ListingRefusal::kNotGbk, document, {}};
  // A line break would split the path in AddList.Txt; a tab or CR garbles every list.
  // Control characters are the same bytes in code page 936 as on the file system.
  const std::string& native = absolute.native();
  if (std::any_of(native.begin(), native.end(), IsControlByte)) {
    return RefusedDocument{ListingRefusal::kControlCharacter, Printable(native), {}};
  }
  // The name becomes an archive member's: a "\\" there is a folder on the receiving side.
  if (!IsPlainWindowsName(document.filename().string()))
    return RefusedDocument{ListingRefusal::kNotWindowsName, absolute, {}};
  // The list compares paths ignoring letter case, as the Windows file system does.
  if (list_.Holds(absolute)) return RefusedDocument{ListingRefusal::kAlreadyListed, absolute, {}};
  if (auto refusal = FileRefusal(document, absolute)) return refusal;
  if (ListsSameFile(document) || !list_.Insert(absolute))
    return RefusedDocument{ListingRefusal::kAlreadyListed, absolute, {}};
  return std::nullopt;
}

std::vector<RefusedDocument> Workspace::AddDocuments(const std::vector<std::filesystem::path>& documents) {
  std::vector<RefusedDocument> refused;
  for (const auto& document : documents) {
    if (auto refusal = AddDocument(document)) refused.push_back(std::move(*refusal));
  }
  DeleteResultFiles();
  return refused;
}

void Workspace::RemoveDocuments(const std::vector<std::filesystem::path>& selected) {
  for (const auto& path : selected) list_.Remove(path);
  DeleteResultFiles();
}

void Workspace::SaveFileList() const { ReplaceFile(FileListPath(), JoinLines(list_.Spellings())); }

void Workspace::LoadFileList() {
  list_.Clear();
  for (const auto& line : ReadLines(FileListPath())) {
    if (auto path = ListedPathOf(line)) list_.Insert(*path);
  }
}

void Workspace::DeleteResultFiles() const {
  const auto held = HoldUnlessBusy(*this);
  if (!held) return;
  std::error_code ignored;
  std::filesystem::remove(CommandFilePath(), ignored);
  std::filesystem::remove(FileListPath(), ignored);
  std::filesystem::remove(RunRecordPath(), ignored);
}

bool Workspace::ResultFilesExist() const {
  return std::filesystem::is_regular_file(CommandFilePath()) && std::filesystem::is_regular_file(FileListPath());
}

bool Workspace::ListsSameFile(const std::filesystem::path& document) const {
  struct stat given = {};
  if (::stat(document.c_str(), &given) != 0) return false;
  return std::any_of(list_.Items().begin(), list_.Items().end(), [&](const std::filesystem::path& item) {
    struct stat listed = {};
    return ::stat(item.c_str(), &listed) == 0 && listed.st_dev == given.st_dev && listed.st_ino == given.st_ino;
  });
}

}  // namespace tessaly
