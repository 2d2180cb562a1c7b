/*
 * Keeps what the presentation shows in plain fields for a test to compare, and gives back the
 * answers the test has set beforehand. ShownNotes and ShownAnalysis each run the presentation
 * against a fresh recorder, so nothing of an earlier call is left in it.
 */
#include "tests/support/recording_ui.h"

#include "presentation/document_lines.h"
#include "text/gbk.h"

namespace tessaly::test {

void RecordingUi::ReplaceLine(std::size_t index, const std::string& line) {
  // An index past the last line is ignored; a replacement never lengthens the list.
  if (index < information.size()) information[index] = line;
}

bool RecordingUi::ShowMessage(MessageKind kind, const std::string& text) {
  messages.push_back({kind, text});
  return kind == MessageKind::kQuestion && answer_questions_yes;
}

void RecordingUi::ShowRunStatus(const std::string& text) {
  run_status = text;
  status_history.push_back(text);
}

std::optional<std::filesystem::path> RecordingUi::AskArchivePath() {
  if (archive_paths.empty()) return std::nullopt;
  auto answer = archive_paths.front();
  archive_paths.pop_front();
  // An entry without a path uses up its turn too.
  if (!answer) return std::nullopt;
  return GbkPath(*answer);
}

void RecordingUi::DocumentShown(const DocumentReport& document) {
  const AnalysisResult* result = document.Result();
  // The result is copied, so the record does not depend on the report's lifetime.
  proposals.push_back({PathText(document.path), document.header, result ? std::optional(*result) : std::nullopt});
}

RecordingUi ShownNotes(const DocumentNotes& notes) {
  RecordingUi ui;
  PresentNotes(notes, ui);
  return ui;
}

RecordingUi ShownAnalysis(const AnalysisResult& result) {
  RecordingUi ui;
  PresentAnalysis(result, ui);
  return ui;
}

}  // namespace tessaly::test
