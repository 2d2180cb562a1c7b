#pragma once
// What each shell shows: the information list, the message boxes, the progress, the
// status bar and the state of its controls. The window and the command line each
// implement this; tests record it. Every text is code page 936.

#include <cstddef>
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

// The status bar's panels.
enum class StatusPanel { kDocumentCount = 0, kRunStatus = 1, kProgramVersion = 2 };

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // The information list.
  virtual void ClearInformation() = 0;
  virtual void AddInformation(const std::string& line) = 0;
  // Replaces the line at 0-based `index`; does nothing when there is no such line.
  virtual void ReplaceInformation(std::size_t index, const std::string& line) = 0;
  // A modal message box. Returns true when a question is answered Yes; false otherwise.
  virtual bool ShowMessage(MessageKind kind, const std::string& text) = 0;

  // The progress label under the submission list.
  virtual void SetProgressLabel(const std::string& text) = 0;
  virtual void SetStatusPanel(StatusPanel panel, const std::string& text) = 0;
  // The one-line status of the run (the status bar's middle panel in the window).
  void ShowRunStatus(const std::string& text) { SetStatusPanel(StatusPanel::kRunStatus, text); }
  virtual void SetGaugeMax(int max_value) = 0;
  virtual void SetGaugeProgress(int progress) = 0;
  // What the working folder allows next, and that a run has ended and listed findings
  // the user can save. A shell without controls to enable ignores both.
  virtual void ShowWorkspaceState(WorkspaceState /*state*/) {}
  virtual void OfferFindings() {}
  // Brings the information tab forward.
  virtual void ShowInformationTab() = 0;

  // The save dialog for the upload archive: the chosen path, or nullopt when cancelled.
  virtual std::optional<std::string> AskArchivePath() = 0;

  // The run has shown one proposal's lines, the last of them just added. The command
  // line reports each document from this.
  virtual void DocumentShown(const DocumentReport& /*document*/) {}
};

}  // namespace tessaly
