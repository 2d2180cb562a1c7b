#pragma once
// What the core shows to the user. The window and the command line each implement
// this; tests record it. Every text is code page 936.

#include <optional>
#include <string>

#include "form/analysis_result.h"
#include "form/reporter.h"

namespace tessaly {

// What the working folder allows next; the window enables its controls from it.
enum class WorkspaceState {
  kEmpty,     // nothing is listed: documents can only be added
  kListed,    // documents are listed and can be processed; nothing to pack
  kAnalysed,  // the last run ended without errors: its results can be packed
};

// The status bar's panels.
enum class StatusPanel { kDocumentCount = 0, kRunStatus = 1, kProgramVersion = 2 };

class UserInterface : public Reporter {
 public:
  // The information list.
  virtual void ClearInformation() = 0;
  // Replaces the line at 0-based `index`; does nothing when there is no such line.
  virtual void ReplaceInformation(std::size_t index, const std::string& line) = 0;

  // The progress label under the submission list.
  virtual void SetProgressLabel(const std::string& text) = 0;
  virtual void SetStatusPanel(StatusPanel panel, const std::string& text) = 0;
  void ShowRunStatus(const std::string& text) final { SetStatusPanel(StatusPanel::kRunStatus, text); }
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

  // The run is done with one proposal: `header` is its template text's first line, `result`
  // its analysis result; both empty when the converter made no template text. Each shell
  // shows the result's lines here (presentation/document_lines.h); the command line also
  // reports each document from this.
  virtual void ProposalProcessed(const std::string& path, const std::string& header,
                                 const std::optional<AnalysisResult>& result) = 0;
};

}  // namespace tessaly
