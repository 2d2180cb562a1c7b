#pragma once
// Dialogs that answer as a test says and record what the window showed.

#include <deque>

#include "app/window/dialogs.h"

namespace tessaly::test {

struct ShownBox {
  MessageKind kind;
  QString text;
};

class ScriptedDialogs : public Dialogs {
 public:
  // Answers, taken in turn; a dialog with no answer left is cancelled, a question with
  // no answer left is answered No.
  std::deque<std::optional<std::vector<std::filesystem::path>>> open_answers;
  std::deque<std::optional<std::filesystem::path>> archive_answers;
  std::deque<std::optional<std::filesystem::path>> information_answers;
  std::deque<std::optional<std::filesystem::path>> folder_answers;
  std::deque<bool> question_answers;

  // When set, each message box is also shown for real, modal over the active window, and
  // its default button pressed with Enter once the window manager has activated it.
  bool show_boxes = false;

  std::vector<ShownBox> boxes;
  std::vector<QString> error_reports;
  int open_shown = 0;
  int archive_shown = 0;
  int information_shown = 0;
  std::vector<std::filesystem::path> folder_dialog_starts;  // where each folder dialog opened

  std::optional<std::vector<std::filesystem::path>> OpenDocuments() override;
  std::optional<std::filesystem::path> SaveArchivePath() override;
  std::optional<std::filesystem::path> SaveInformationPath() override;
  std::optional<std::filesystem::path> ChooseWorkFolder(const std::filesystem::path& initial) override;
  bool Message(MessageKind kind, const QString& text) override;
  void ReportError(const QString& text) override { error_reports.push_back(text); }
};

}  // namespace tessaly::test
