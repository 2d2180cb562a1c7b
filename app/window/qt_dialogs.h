#pragma once
// The dialogs as the user meets them: Qt's file dialogs and message boxes.

#include <QPointer>
#include <QWidget>

#include "app/window/dialogs.h"
#include "app/window/window_memory.h"

namespace tessaly {

class QtDialogs : public Dialogs {
 public:
  // The add dialog opens in the folder documents were last added from, kept in `memory`.
  explicit QtDialogs(WindowMemory& memory) : memory_(memory) {}

  // Dialogs shown before the parent is set are centred on the screen.
  void SetParentWindow(QWidget* parent) { parent_ = parent; }

  std::optional<std::vector<std::filesystem::path>> OpenDocuments() override;
  std::optional<std::filesystem::path> SaveArchivePath() override;
  std::optional<std::filesystem::path> SaveInformationPath() override;
  std::optional<std::filesystem::path> ChooseWorkFolder(const std::filesystem::path& initial) override;
  bool Message(MessageKind kind, const QString& text) override;
  void ReportError(const QString& text) override;

 private:
  WindowMemory& memory_;
  QPointer<QWidget> parent_;
};

}  // namespace tessaly
