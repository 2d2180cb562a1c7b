#pragma once
// The working state shared by the window and the command line: the working folder
// with its data files, and the submission list.

#include <filesystem>
#include <string>
#include <vector>

#include "form/submission_list.h"
#include "workflow/user_interface.h"

namespace tessaly {

inline constexpr const char* kFileListName = "AddList.Txt";
inline constexpr const char* kCommandFileName = "SQLCommand.SQL";
inline constexpr const char* kDepartmentListName = "branch.txt";

class Workspace {
 public:
  explicit Workspace(std::filesystem::path work_dir);

  const std::filesystem::path& WorkDir() const { return work_dir_; }
  std::filesystem::path FileListPath() const { return work_dir_ / kFileListName; }
  std::filesystem::path CommandFilePath() const { return work_dir_ / kCommandFileName; }
  std::filesystem::path DepartmentListPath() const { return work_dir_ / kDepartmentListName; }

  SubmissionList& List() { return list_; }
  const SubmissionList& List() const { return list_; }

  // Adds the documents a confirmed open dialog returned, in its order. A document
  // already listed, or whose name code page 936 cannot spell, gets an error box and
  // is skipped. Deletes the result files and sets buttons and document count.
  void AddDocuments(const std::vector<std::filesystem::path>& documents, UserInterface& ui);

  // Removes the selected items after asking; false when nothing was selected or the
  // user answered No, in which case nothing changed.
  bool RemoveDocuments(const std::vector<std::string>& selected, UserInterface& ui);

  // Writes AddList.Txt: every item followed by CR LF. Throws std::runtime_error naming
  // the file when it cannot be written.
  void SaveFileList() const;
  // Takes the list back from AddList.Txt, as the last run walked it. Throws
  // std::runtime_error naming the file when it cannot be read.
  void LoadFileList();
  void DeleteResultFiles() const;
  bool ResultFilesExist() const;

 private:
  void ShowDocumentCount(UserInterface& ui) const;

  std::filesystem::path work_dir_;
  SubmissionList list_;
};

}  // namespace tessaly
