#pragma once
// The working state shared by the window and the command line: the working folder
// with its data files, and the submission list.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "form/submission_list.h"
#include "text/file_lock.h"
#include "workflow/failure.h"

namespace tessaly {

inline constexpr const char* kFileListName = "AddList.Txt";
inline constexpr const char* kCommandFileName = "SQLCommand.SQL";
inline constexpr const char* kDepartmentListName = "branch.txt";
// Files of our own: the lock that keeps one run or packing at a time in the folder, and
// the record that ties the result files to the run that wrote them.
inline constexpr const char* kLockFileName = ".tessaly.lock";
inline constexpr const char* kRunRecordName = ".tessaly-run";

// A hold on the working folder; the folder is free again once every copy is gone.
using FolderHold = std::shared_ptr<FileLock>;

// What the working folder allows next; the window enables its controls from it.
enum class WorkspaceState {
  kEmpty,     // nothing is listed: documents can only be added
  kListed,    // documents are listed and can be processed; nothing to pack
  kAnalysed,  // the last run ended without errors: its results can be packed
};

// Why a document given to the list was not listed.
enum class ListingRefusal {
  kNotGbk,            // code page 936 cannot spell its path; path: as the system gives it
  kControlCharacter,  // its path holds a line break, tab or other control character; path: those as "?"
  kNotWindowsName,    // its name cannot be a Windows file name
  kNotFound,          // nothing can be found at its path; reason: the system's
  kNotRegularFile,    // file_kind: what it is instead
  kNotDoc,            // its name does not end in ".doc": no Word document
  kAlreadyListed,     // the list holds it, maybe under another path
};

struct RefusedDocument {
  ListingRefusal why;
  std::filesystem::path path;               // as given for kNotGbk, else made absolute
  FileKind file_kind = FileKind::kRegular;  // for kNotRegularFile
  std::error_code reason{};                 // for kNotFound
  // A document the user gave that cannot be listed counts as an error of the next run;
  // one listed already does not.
  bool CountsAsError() const { return why != ListingRefusal::kAlreadyListed; }
};

class Workspace;

// A job's attempt to hold the working folder: the hold (nullptr when another process
// holds the folder), or why the folder's lock file cannot be used.
struct HoldAttempt {
  FolderHold held;
  std::optional<Failure> failure;
};
HoldAttempt TryHold(const Workspace& workspace);

class Workspace {
 public:
  explicit Workspace(std::filesystem::path work_dir);

  const std::filesystem::path& WorkDir() const { return work_dir_; }
  std::filesystem::path FileListPath() const { return work_dir_ / kFileListName; }
  std::filesystem::path CommandFilePath() const { return work_dir_ / kCommandFileName; }
  std::filesystem::path DepartmentListPath() const { return work_dir_ / kDepartmentListName; }
  std::filesystem::path LockFilePath() const { return work_dir_ / kLockFileName; }
  std::filesystem::path RunRecordPath() const { return work_dir_ / kRunRecordName; }

  SubmissionList& List() { return list_; }
  const SubmissionList& List() const { return list_; }

  // Holds the working folder against every other Tessaly process (an advisory lock on
  // the lock file, which the kernel drops if this process dies). Holds taken again while
  // one lives share it. nullptr when another process holds the folder. Throws
  // UnusableLock when the lock file is no plain file or cannot be made.
  FolderHold Hold() const;
  // Adds the documents a confirmed open dialog returned, in its order. A document
  // already listed (under any path), not found, no plain file, not named .doc, or whose
  // name code page 936 cannot spell, holds a control character or cannot be a Windows
  // file name, is skipped.
  // Deletes the result files. Returns the documents refused, in the order given.
  std::vector<RefusedDocument> AddDocuments(const std::vector<std::filesystem::path>& documents);

  // Removes the items (which the user confirmed) and deletes the result files.
  void RemoveDocuments(const std::vector<std::filesystem::path>& selected);

  // Writes AddList.Txt (every item followed by CR LF) whole or not at all. Throws
  // std::filesystem::filesystem_error naming the file and the system's reason.
  void SaveFileList() const;
  // Takes the list back from AddList.Txt, as the last run walked it; a line that is no
  // code page 936 text names nothing. Throws std::runtime_error naming the file when it
  // cannot be read.
  void LoadFileList();
  // Deletes the result files and the run record, the command file first, unless
  // another process holds the folder: they are then that process's results.
  void DeleteResultFiles() const;
  bool ResultFilesExist() const;
  // The state of the folder without results to pack: empty or listed, by the list.
  WorkspaceState ListedState() const { return list_.Empty() ? WorkspaceState::kEmpty : WorkspaceState::kListed; }

 private:
  // Lists one document; why not when it cannot be listed.
  std::optional<RefusedDocument> AddDocument(const std::filesystem::path& document);
  // Whether the list holds the document under another path (a linked folder, say).
  bool ListsSameFile(const std::filesystem::path& document) const;

  std::filesystem::path work_dir_;
  SubmissionList list_;
  mutable std::weak_ptr<FileLock> hold_;
};

}  // namespace tessaly
