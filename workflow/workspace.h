#pragma once
// The working state shared by the window and the command line: the working folder
// with its data files, and the submission list.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "form/submission_list.h"
#include "text/file_lock.h"
#include "workflow/user_interface.h"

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
  // std::filesystem::filesystem_error when the lock file cannot be made.
  FolderHold Hold() const;
  // The error box text for a folder another process holds.
  std::string BusyText() const;

  // Adds the documents a confirmed open dialog returned, in its order. A document
  // already listed (under any path), no plain file, or whose name code page 936 cannot
  // spell, holds a control character or cannot be a Windows file name, gets an error box
  // and is skipped. Deletes the result files and shows
  // the state and the document count. Returns the documents refused, as code page 936 texts.
  std::vector<std::string> AddDocuments(const std::vector<std::filesystem::path>& documents, UserInterface& ui);

  // Removes the selected items after asking; false when nothing was selected or the
  // user answered No, in which case nothing changed.
  bool RemoveDocuments(const std::vector<std::string>& selected, UserInterface& ui);

  // Writes AddList.Txt (every item followed by CR LF) whole or not at all. Throws
  // std::filesystem::filesystem_error naming the file and the system's reason.
  void SaveFileList() const;
  // Takes the list back from AddList.Txt, as the last run walked it. Throws
  // std::runtime_error naming the file when it cannot be read.
  void LoadFileList();
  // Deletes the result files and the run record, the command file first, unless
  // another process holds the folder: they are then that process's results.
  void DeleteResultFiles() const;
  bool ResultFilesExist() const;
  // The state of the folder without results to pack: empty or listed, by the list.
  WorkspaceState ListedState() const { return list_.Empty() ? WorkspaceState::kEmpty : WorkspaceState::kListed; }

 private:
  void ShowDocumentCount(UserInterface& ui) const;
  // Whether the list holds the document under another path (a linked folder, say).
  bool ListsSameFile(const std::filesystem::path& document) const;

  std::filesystem::path work_dir_;
  SubmissionList list_;
  mutable std::weak_ptr<FileLock> hold_;
};

}  // namespace tessaly
