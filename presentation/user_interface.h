#pragma once
// What each shell shows: the information list's lines, boxes and questions, the progress
// of the work, the run's status, and what the working folder allows next. The window and
// the command line each implement this; tests record it. Every text is code page 936.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "workflow/run_report.h"
#include "workflow/workspace.h"

namespace tessaly {

enum class MessageKind {
  kError,        // error icon, caption "Error", OK
  kInformation,  // information icon, caption "Information", OK
  kQuestion,     // information icon, caption "Information", Yes (default) and No
  kPlain,        // no icon, the application title as caption, OK
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // The information list: the lines a run or an action writes, in order.
  virtual void ClearLines() = 0;
  virtual void AddLine(const std::string& line) = 0;
  // Replaces the line at 0-based `index`; does nothing when there is no such line.
  virtual void ReplaceLine(std::size_t index, const std::string& line) = 0;
  // A box the user closes. Returns true when a question is answered Yes; false otherwise.
  virtual bool ShowMessage(MessageKind kind, const std::string& text) = 0;
  // The question which upload archive to write: its path, or nullopt when the user cancels.
  virtual std::optional<std::filesystem::path> AskArchivePath() = 0;

  // What follows is shown where a shell has a place for it; one without ignores it.
  // What the work is at: " 开始初始化应用环境 ... ", the document being analysed, ...
  virtual void ShowProgressText(const std::string& /*text*/) {}
  // The work has done `step` of `total` steps; after packing, none again.
  virtual void ShowProgress(int /*step*/, int /*total*/) {}
  virtual void ResetProgress() {}
  // The run's status in one line, and the number of documents listed.
  virtual void ShowRunStatus(const std::string& /*text*/) {}
  virtual void ShowDocumentCount(const std::string& /*text*/) {}
  // What the working folder allows next, and that a run has ended and listed findings
  // the user can save.
  virtual void ShowWorkspaceState(WorkspaceState /*state*/) {}
  virtual void OfferFindings() {}
  // The lines need the user's eyes: a run ended with documents to correct.
  virtual void DrawAttentionToLines() {}
  // The run has shown one proposal's lines, the last of them just added.
  virtual void DocumentShown(const DocumentReport& /*document*/) {}
};

}  // namespace tessaly
