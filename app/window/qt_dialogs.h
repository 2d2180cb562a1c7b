#pragma once
// The dialogs as the user meets them: Qt's file dialogs and message boxes.

#include <QPointer>
#include <QWidget>

#include "app/window/dialogs.h"

namespace tessaly {

class QtDialogs : public Dialogs {
 public:
  // Dialogs shown before the parent is set are centred on the screen.
  void SetParentWindow(QWidget* parent) { parent_ = parent; }

  std::optional<std::vector<std::filesystem::path>> OpenDocuments() override;
  std::optional<std::filesystem::path> SaveArchivePath() override;
  std::optional<std::filesystem::path> SaveInformationPath() override;
  std::optional<std::filesystem::path> ChooseWorkFolder(const std::filesystem::path& initial) override;
  bool Message(MessageKind kind, const QString& text) override;
  void ReportError(const QString& text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tessaly
