#pragma once
// What the core shows to the user. The window and the command line each implement
// this; tests record it. Every text is code page 936.

#include <optional>
#include <string>

namespace tessaly {

enum class MessageKind {
  kError,        // error icon, caption "Error", OK
  kInformation,  // information icon, caption "Information", OK
  kQuestion,     // information icon, caption "Information", Yes (default) and No
  kPlain,        // no icon, the application title as caption, OK
};

enum class Button { kInsertFile, kRemoveFile, kGenTxt, kPack, kSaveError };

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
  // Panel 0 (document count), 1 (run status) or 2 (version) of the status bar.
  virtual void SetStatusPanel(int panel, const std::string& text) = 0;
  virtual void SetGaugeMax(int max_value) = 0;
  virtual void SetGaugeProgress(int progress) = 0;
  virtual void SetButtonEnabled(Button button, bool enabled) = 0;
  // Brings the information tab forward.
  virtual void ShowInformationTab() = 0;

  // The save dialog for the upload archive: the chosen path, or nullopt when cancelled.
  virtual std::optional<std::string> AskArchivePath() = 0;
};

}  // namespace tessaly
