/*
 * Turns the core's reports into changes on the window's controls and passes its questions to the
 * dialogs. Reports about the workspace, findings and running each store a flag or state and then
 * call EnableButtons, which works out all the buttons afresh, so these reports may come in any
 * order. Progress reports likewise end in CountDocumentsDone, which writes the gauge's caption.
 */
#include "app/window/window_ui.h"

#include <algorithm>

#include "app/window/display_text.h"
#include "presentation/failure_text.h"
#include "presentation/shell_text.h"

namespace tessaly {

void WindowUi::ClearLines() { controls_.information->clear(); }

void WindowUi::AddLine(const std::string& line) { controls_.information->AddItem(line); }

void WindowUi::ReplaceLine(std::size_t index, const std::string& line) {
  ListBox& list = *controls_.information;
  // An index past the end is ignored, as when the list has been cleared since the line was added.
  if (index < static_cast<std::size_t>(list.count())) list.SetItem(static_cast<int>(index), line);
}

bool WindowUi::ShowMessage(MessageKind kind, const std::string& text) {
  return dialogs_.Message(kind, MessageText(text));
}

void WindowUi::ShowProgressText(const std::string& text) { controls_.progress_label->setText(DisplayText(text)); }

void WindowUi::ShowProgress(int step, int total) {
  // Stored before the count below, which derives the number of documents from it.
  gauge_max_ = total;
  controls_.gauge->SetMaxValue(total);
  controls_.gauge->SetProgress(step);
  CountDocumentsDone();
}

// The maximum stays, so during a run the caption goes back to zero done out of the same number of
// documents.
void WindowUi::ResetProgress() {
  controls_.gauge->SetProgress(0);
  CountDocumentsDone();
}

void WindowUi::ShowRunStatus(const std::string& text) {
  controls_.status_bar->SetPanelText(StatusBar::kRunStatus, DisplayText(text));
}

void WindowUi::ShowDocumentCount(const std::string& text) {
  controls_.status_bar->SetPanelText(StatusBar::kDocumentCount, DisplayText(text));
}

void WindowUi::ShowWorkspaceState(WorkspaceState state) {
  // During a run this is only remembered; the buttons follow it once SetRunning(false) is called.
  state_ = state;
  EnableButtons();
}

void WindowUi::OfferFindings() {
  findings_offered_ = true;
  EnableButtons();
}

void WindowUi::SetRunning(bool running) {
  running_ = running;
  // CountDocumentsDone writes nothing outside a run, so the last count has to be removed here.
  if (!running) controls_.gauge->SetCaption(QString());
  EnableButtons();
}

// A run takes two steps per listed document and two of its own (processing_run.cpp).
void WindowUi::CountDocumentsDone() {
  // A total below 2 would make the listed count negative and turn the bounds of the clamp around.
  if (!running_ || gauge_max_ < 2) return;
  const int listed = (gauge_max_ - 2) / 2;
  // With three documents the total is 8. Progress 5 gives (5 - 2) / 2 = 1, shown as "1 / 3";
  // progress 0 gives -1, raised to 0.
  const int done = std::clamp((controls_.gauge->Progress() - 2) / 2, 0, listed);
  controls_.gauge->SetCaption(QString("%1 / %2").arg(done).arg(listed));
}

// The one place that says which button the user may press in which state.
void WindowUi::EnableButtons() {
  const WindowButtons& buttons = controls_.buttons;
  buttons.cancel->setEnabled(running_);
  if (running_) {
    for (QAbstractButton* button :
         {buttons.insert_file, buttons.remove_file, buttons.process, buttons.pack, buttons.save_findings})
      button->setEnabled(false);
    return;
  }
  buttons.insert_file->setEnabled(true);
  buttons.remove_file->setEnabled(state_ != WorkspaceState::kEmpty);
  buttons.process->setEnabled(state_ == WorkspaceState::kListed);
  buttons.pack->setEnabled(state_ == WorkspaceState::kAnalysed);
  // Depends on findings alone, not on the workspace state; no method sets the flag back.
  buttons.save_findings->setEnabled(findings_offered_);
}

void WindowUi::DrawAttentionToLines() {
  const int page = controls_.pages->indexOf(controls_.information_page);
  controls_.pages->setTabVisible(page, true);
  controls_.pages->setCurrentIndex(page);
}

std::optional<std::filesystem::path> WindowUi::AskArchivePath() {
  // Ends only with a cancelled dialog or a path that can be spelled; the answer to the error
  // message is not used.
  for (;;) {
    auto chosen = dialogs_.SaveArchivePath();
    if (!chosen) return std::nullopt;
    if (SpelledInCodePage936(*chosen)) return chosen;
    ShowMessage(MessageKind::kError, ArchiveNameNotGbkText(PathInMessage(*chosen)));
  }
}

}  // namespace tessaly
