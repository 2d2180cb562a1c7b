#pragma once
// A user interface that records what the presentation shows, and answers as a test says.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "presentation/user_interface.h"

namespace tessaly::test {

struct ShownMessage {
  MessageKind kind;
  std::string text;
  bool operator==(const ShownMessage&) const = default;
};

struct ProcessedProposal {
  std::string path;
  std::string header;
  std::optional<AnalysisResult> result;
  bool operator==(const ProcessedProposal&) const = default;
};

class RecordingUi : public UserInterface {
 public:
  std::vector<std::string> information;
  std::vector<ShownMessage> messages;
  std::string progress_label;
  std::map<StatusPanel, std::string> status_panels;
  std::vector<std::string> status_history;  // every text panel 1 was given
  int gauge_max = 100;
  std::vector<int> gauge_history;
  std::optional<WorkspaceState> state;  // the last one shown
  bool findings_offered = false;
  bool information_tab_shown = false;
  std::vector<ProcessedProposal> proposals;

  bool answer_questions_yes = false;
  std::deque<std::optional<std::string>> archive_paths;  // answers of the archive dialog, in turn

  void ClearInformation() override { information.clear(); }
  void AddInformation(const std::string& line) override { information.push_back(line); }
  void ReplaceInformation(std::size_t index, const std::string& line) override;
  bool ShowMessage(MessageKind kind, const std::string& text) override;
  void SetProgressLabel(const std::string& text) override { progress_label = text; }
  void SetStatusPanel(StatusPanel panel, const std::string& text) override;
  void SetGaugeMax(int max_value) override { gauge_max = max_value; }
  void SetGaugeProgress(int progress) override { gauge_history.push_back(progress); }
  void ShowWorkspaceState(WorkspaceState shown) override { state = shown; }
  void OfferFindings() override { findings_offered = true; }
  void ShowInformationTab() override { information_tab_shown = true; }
  std::optional<std::string> AskArchivePath() override;
  void DocumentShown(const DocumentReport& document) override;
};

// What the shells show of a check's notes, and of an analysis result.
RecordingUi ShownNotes(const DocumentNotes& notes);
RecordingUi ShownAnalysis(const AnalysisResult& result);

}  // namespace tessaly::test
