#pragma once
// The window's side of the core's user interface: the core's reports land on the
// window's controls, and its questions go to the dialogs.

#include <functional>

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>

#include "app/window/dialogs.h"
#include "app/window/gauge.h"
#include "app/window/list_box.h"
#include "app/window/status_bar.h"
#include "presentation/user_interface.h"

namespace tessaly {

// The buttons whose enabled state follows the working folder's state.
struct WindowButtons {
  QAbstractButton* insert_file = nullptr;    // InsertFile
  QAbstractButton* remove_file = nullptr;    // RemoveFile
  QAbstractButton* process = nullptr;        // GenTxt
  QAbstractButton* pack = nullptr;           // pack
  QAbstractButton* save_findings = nullptr;  // saveError
  QAbstractButton* cancel = nullptr;         // CancelRun: only while a run works
};

struct WindowControls {
  ListBox* information = nullptr;    // errorListBox
  QLabel* progress_label = nullptr;  // Label1
  StatusBar* status_bar = nullptr;
  Gauge* gauge = nullptr;
  WindowButtons buttons;
  QTabWidget* pages = nullptr;
  QWidget* information_page = nullptr;
};

class WindowUi : public UserInterface {
 public:
  WindowUi(WindowControls controls, Dialogs& dialogs) : controls_(controls), dialogs_(dialogs) {}

  // While a run works, only its Cancel button takes clicks, and the gauge counts the
  // listed documents done.
  void SetRunning(bool running);

  void ClearLines() override;
  void AddLine(const std::string& line) override;
  void ReplaceLine(std::size_t index, const std::string& line) override;
  bool ShowMessage(MessageKind kind, const std::string& text) override;
  void ShowProgressText(const std::string& text) override;
  void ShowProgress(int step, int total) override;
  void ResetProgress() override;
  void ShowRunStatus(const std::string& text) override;
  void ShowDocumentCount(const std::string& text) override;
  void ShowWorkspaceState(WorkspaceState state) override;
  void OfferFindings() override;
  void DrawAttentionToLines() override;
  // Tells the window of each proposal the run has walked, while it runs.
  void OnDocumentShown(std::function<void(const DocumentReport&)> shown) { document_shown_ = std::move(shown); }
  void DocumentShown(const DocumentReport& document) override {
    if (document_shown_) document_shown_(document);
  }
  // Asks again when code page 936 cannot spell the chosen path, since the archive
  // would otherwise land under a mangled name.
  std::optional<std::filesystem::path> AskArchivePath() override;

 private:
  void EnableButtons();
  void CountDocumentsDone();

  WindowControls controls_;
  Dialogs& dialogs_;
  bool running_ = false;
  int gauge_max_ = 0;
  WorkspaceState state_ = WorkspaceState::kEmpty;
  bool findings_offered_ = false;
  std::function<void(const DocumentReport&)> document_shown_;
};

}  // namespace tessaly
