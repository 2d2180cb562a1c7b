#include "app/window/window_ui.h"

#include <QCoreApplication>

#include "app/window/display_text.h"
#include "presentation/display_text.h"
#include "presentation/failure_text.h"

namespace tessaly {

void WindowUi::ClearInformation() { controls_.information->clear(); }

void WindowUi::AddInformation(const std::string& line) { controls_.information->AddItem(line); }

void WindowUi::ReplaceInformation(std::size_t index, const std::string& line) {
  ListBox& list = *controls_.information;
  if (index < static_cast<std::size_t>(list.count())) list.SetItem(static_cast<int>(index), line);
}

bool WindowUi::ShowMessage(MessageKind kind, const std::string& text) {
  return dialogs_.Message(kind, MessageText(text));
}

void WindowUi::SetProgressLabel(const std::string& text) {
  controls_.progress_label->setText(DisplayText(text));
  ShowProgress();
}

void WindowUi::SetStatusPanel(StatusPanel panel, const std::string& text) {
  controls_.status_bar->SetPanelText(static_cast<int>(panel), DisplayText(text));
  ShowProgress();
}

void WindowUi::SetGaugeMax(int max_value) {
  controls_.gauge->SetMaxValue(max_value);
  ShowProgress();
}

void WindowUi::SetGaugeProgress(int progress) {
  controls_.gauge->SetProgress(progress);
  ShowProgress();
}

void WindowUi::ShowWorkspaceState(WorkspaceState state) {
  state_ = state;
  EnableButtons();
}

void WindowUi::OfferFindings() {
  findings_offered_ = true;
  EnableButtons();
}

// The one place that says which button the user may press in which state.
void WindowUi::EnableButtons() {
  const WindowButtons& buttons = controls_.buttons;
  buttons.insert_file->setEnabled(true);
  buttons.remove_file->setEnabled(state_ != WorkspaceState::kEmpty);
  buttons.process->setEnabled(state_ == WorkspaceState::kListed);
  buttons.pack->setEnabled(state_ == WorkspaceState::kAnalysed);
  buttons.save_findings->setEnabled(findings_offered_);
}

void WindowUi::ShowInformationTab() {
  const int page = controls_.pages->indexOf(controls_.information_page);
  controls_.pages->setTabVisible(page, true);
  controls_.pages->setCurrentIndex(page);
}

std::optional<std::string> WindowUi::AskArchivePath() {
  for (;;) {
    const auto chosen = dialogs_.SaveArchivePath();
    if (!chosen) return std::nullopt;
    if (auto path = PathToGbk(*chosen)) return path;
    ShowMessage(MessageKind::kError, ArchiveNameNotGbkText(PathText(*chosen)));
  }
}

void WindowUi::ShowProgress() {
  // Paints without taking input: clicks and keys wait for the run's guard, which drops them.
  if (live_progress_) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tessaly
