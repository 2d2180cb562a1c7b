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
  std::string path;  // code page 936
  std::string header;
  std::optional<AnalysisResult> result;
  bool operator==(const ProcessedProposal&) const = default;
};

class RecordingUi : public UserInterface {
 public:
  std::vector<std::string> information;
  std::vector<ShownMessage> messages;
  std::string progress_label;
  std::string run_status;
  std::vector<std::string> status_history;  // every run status shown
  std::string document_count;
  int gauge_max = 100;
  std::vector<int> gauge_history;
  std::optional<WorkspaceState> state;  // the last one shown
  bool findings_offered = false;
  bool lines_drawn_attention = false;
  std::vector<ProcessedProposal> proposals;

  bool answer_questions_yes = false;
  std::deque<std::optional<std::string>> archive_paths;  // answers of the archive dialog (code page 936), in turn

  void ClearLines() override { information.clear(); }
  void AddLine(const std::string& line) override { information.push_back(line); }
  void ReplaceLine(std::size_t index, const std::string& line) override;
  bool ShowMessage(MessageKind kind, const std::string& text) override;
  void ShowProgressText(const std::string& text) override { progress_label = text; }
  void ShowProgress(int step, int total) override {
    gauge_max = total;
    gauge_history.push_back(step);
  }
  void ResetProgress() override { gauge_history.push_back(0); }
  void ShowRunStatus(const std::string& text) override;
  void ShowDocumentCount(const std::string& text) override { document_count = text; }
  void ShowWorkspaceState(WorkspaceState shown) override { state = shown; }
  void OfferFindings() override { findings_offered = true; }
  void DrawAttentionToLines() override { lines_drawn_attention = true; }
  std::optional<std::filesystem::path> AskArchivePath() override;
  void DocumentShown(const DocumentReport& document) override;
};

// What the shells show of a check's notes, and of an analysis result.
RecordingUi ShownNotes(const DocumentNotes& notes);
RecordingUi ShownAnalysis(const AnalysisResult& result);

}  // namespace tessaly::test
